/*
 * Tests the picture-name filter, folder scanning, natural name order, and the helpers behind
 * adding a folder. These helpers pick the starting folder, drop files the album already holds and
 * build the report message. Scans run over real temporary folders containing hidden entries, a
 * folder without write permission, and symbolic links to pictures, folders, the root and a missing
 * file. Results are compared as paths relative to the root, in the order the scan returns them.
 */
#include "view/FolderScan.h"

#include "tests/support/Fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One byte of content is enough, since files are chosen by name; returns the path WriteBytes
// reports.
QString Touch(const QString& path) {
    return WriteBytes(path, "x"); // the scan only looks at names
}

// Strips the root and one separator, so every path passed in must start with the root followed by
// a slash.
QStringList Names(const QStringList& paths, const QString& root) {
    QStringList names;
    for (const QString& p : paths)
        names << p.mid(root.size() + 1);
    return names;
}

} // namespace

// Only .jpg, .JPG, .jpeg, .JPEG, .bmp and .BMP are taken, with exact case: c.Jpg and i.Bmp are
// refused, ".jpg" is taken and a bare "jpg" is not.
TEST(MascFile, TakesSixExtensionsExactly) {
    const struct {
        const char* name;
        bool taken;
    } cases[] = {
        {"a.jpg", true},      {"b.JPEG", true},        {"c.Jpg", false}, {"d.gif", false},
        {"e.jpeg", true},     {"f.JPG", true},         {"g.bmp", true},  {"h.BMP", true},
        {"i.Bmp", false},     {"j.jpg.txt", false},    {"jpg", false},   {".jpg", true},
        {"k.tar.jpeg", true}, {"dir.jpg/file", false},
    };
    for (const auto& c : cases) {
        QStringList found;
        // found starts empty for each case, so its size shows whether this one name was appended.
        MascFile(QStringLiteral("/pictures/") + QLatin1String(c.name), found);
        EXPECT_EQ(found.size(), c.taken ? 1 : 0) << c.name;
    }
}

// Hidden files and folders are listed like any other (they used to be left out).
TEST(ScanFolder, TakesAcceptedNamesWithOrWithoutSubfoldersHiddenOnesToo) {
    QTemporaryDir dir;
    const QString root = dir.path();
    for (const char* name : {"a.jpg", "b.JPEG", "c.Jpg", "d.gif", "e.jpeg", ".hidden.jpg"})
        Touch(root + QLatin1Char('/') + QLatin1String(name));
    Touch(root + "/sub/f.jpg");
    Touch(root + "/sub/deeper/g.BMP");
    Touch(root + "/.hidden/h.bmp");
    Touch(root + "/sub/.cache/k.jpg");
    Touch(root + "/locked/i.jpg");
    // Read and execute only, no write: the scan still lists i.jpg. The permissions are restored at
    // the end so the temporary folder can be removed.
    QFile::setPermissions(root + "/locked", QFile::ReadOwner | QFile::ExeOwner);

    // Without recursion only the root's own files are listed, with ".hidden.jpg" sorting first.
    EXPECT_EQ(Names(ScanFolder(root, false), root),
              (QStringList{".hidden.jpg", "a.jpg", "b.JPEG", "e.jpeg"}));
    // The trailing slash must not change the paths: Names still strips exactly root plus one
    // separator.
    const QStringList deep = Names(ScanFolder(root + QLatin1Char('/'), true), root);
    // Depth-first in name order: a subfolder's pictures, its own subfolders' included, come
    // where its name sorts.
    EXPECT_EQ(deep,
              (QStringList{".hidden/h.bmp", ".hidden.jpg", "a.jpg", "b.JPEG", "e.jpeg",
                           "locked/i.jpg", "sub/.cache/k.jpg", "sub/deeper/g.BMP", "sub/f.jpg"}));
    QFile::setPermissions(root + "/locked", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Numbers in names sort by value and letter case does not split the order: 1, 2, 10, then A before
// b, and "trip 9" before "trip 10".
TEST(ScanFolder, AddsEachFoldersPicturesInNaturalNameOrder) {
    QTemporaryDir dir;
    for (const char* name : {"10.jpg", "2.jpg", "1.jpg", "IMG_0010.jpg", "img_0009.JPG", "b.jpg",
                             "A.jpg", "photo 3.bmp", "photo 20.bmp"})
        Touch(dir.filePath(QLatin1String(name)));
    Touch(dir.filePath("trip 10/1.jpg"));
    Touch(dir.filePath("trip 9/2.jpg"));
    Touch(dir.filePath("trip 9/10.jpg"));
    EXPECT_EQ(Names(ScanFolder(dir.path(), true), dir.path()),
              (QStringList{"1.jpg", "2.jpg", "10.jpg", "A.jpg", "b.jpg", "img_0009.JPG",
                           "IMG_0010.jpg", "photo 3.bmp", "photo 20.bmp", "trip 9/2.jpg",
                           "trip 9/10.jpg", "trip 10/1.jpg"}));
}

// Equal values sort fewer digits first ("2" before "02"), digits before letters, and "A" before
// "a" on a tie. The last pair exceeds the range of a 64-bit integer and is still ordered by value.
TEST(NaturalLess, CountsDigitsByValue) {
    const struct {
        const char *a, *b;
    } ordered[] = {
        {"2", "10"},        {"a2", "a10"},
        {"a", "B"},         {"x1y2", "x1y10"},
        {"a", "a1"},        {"2.jpg", "02.jpg"},
        {"9", "a"},         {"b9", "b10c"},
        {"A.jpg", "a.jpg"}, {"img_99999999999999999999.jpg", "img_100000000000000000000.jpg"},
    };
    for (const auto& c : ordered) {
        EXPECT_TRUE(NaturalLess(c.a, c.b)) << c.a << " < " << c.b;
        // Checking both directions, together with "same" not being less than itself, shows the
        // order is strict, as sorting needs.
        EXPECT_FALSE(NaturalLess(c.b, c.a)) << c.b << " !< " << c.a;
    }
    EXPECT_FALSE(NaturalLess("same", "same"));
}

// A link to a picture is an entry of its own (it used to be dropped when its picture was in the
// folder too); a link to a folder is scanned once, as the folder it leads to.
TEST(ScanFolder, TakesPictureLinksAsEntriesAndScansLinkedFoldersOnce) {
    QTemporaryDir dir;
    const QString root = dir.path();
    Touch(root + "/photos/a.jpg");
    Touch(root + "/photos/b.jpg");
    Touch(root + "/album/z.jpg");
    ASSERT_TRUE(QFile::link(root + "/photos", root + "/album/linked"));
    // c.jpg points at a.jpg and still becomes its own entry.
    ASSERT_TRUE(QFile::link(root + "/photos/a.jpg", root + "/photos/c.jpg")); // a again
    // A link back to the root must not make the scan repeat or loop.
    ASSERT_TRUE(QFile::link(root, root + "/photos/loop"));                    // back up
    // A link to a missing file is left out.
    ASSERT_TRUE(QFile::link(root + "/gone.jpg", root + "/photos/d.jpg"));     // broken

    // "album/linked" sorts before "photos": the pictures are found through the link first, and
    // recorded under their real folder, once.
    const QStringList found = ScanFolder(root, true);
    // The root is scanned as album and then photos. album/linked comes first and yields a, b and c
    // under photos; photos itself is then not scanned again, and album/z.jpg follows.
    EXPECT_EQ(Names(found, root),
              (QStringList{"photos/a.jpg", "photos/b.jpg", "photos/c.jpg", "album/z.jpg"}));
    // A folder chosen through a link is scanned as the folder it is.
    EXPECT_EQ(Names(ScanFolder(root + "/album/linked", false), root),
              (QStringList{"photos/a.jpg", "photos/b.jpg", "photos/c.jpg"}));
}

TEST(AddFolder, LeavesOutWhatTheAlbumHoldsAndStartsAtTheLastPicture) {
    QTemporaryDir dir;
    const QString root = dir.path();
    // The folders as absolutePath gives them, so they compare equal to what AddFolderStart
    // returns.
    const QString trip = QFileInfo(Touch(root + "/trip/a.jpg")).absolutePath();
    const QString pictures = QFileInfo(Touch(root + "/Pictures/x.jpg")).absolutePath();
    const auto album = [](const QStringList& files) {
        TAlbum a;
        for (const QString& f : files) {
            TFoto foto;
            foto.FileName = f;
            a.Fotos << foto;
        }
        return a;
    };
    const struct {
        const char* what;
        TAlbum album;
        QString pictures, start;
    } starts[] = {
        {"last picture's folder", album({pictures + "/x.jpg", trip + "/a.jpg"}), pictures, trip},
        {"its folder is gone", album({root + "/gone/a.jpg"}), pictures, pictures},
        {"empty album", album({}), pictures, pictures},
        {"no pictures folder", album({}), root + "/none", "/home/someone"},
    };
    // The start is the folder of the album's last entry if it exists, else the pictures folder if
    // it exists, else the home folder passed in.
    for (const auto& c : starts)
        EXPECT_EQ(AddFolderStart(c.album, c.pictures, "/home/someone"), c.start) << c.what;

    // Starts at -1 so the check below shows that NotInAlbum writes the count.
    int duplicates = -1;
    const TAlbum held = album({"/p/a.jpg", "/p/c.jpg"});
    // Matching is by full path: /q/a.jpg shares a name with a held file but is kept, and the input
    // order is preserved.
    EXPECT_EQ(NotInAlbum({"/p/a.jpg", "/p/b.jpg", "/p/c.jpg", "/q/a.jpg"}, held, &duplicates),
              (QStringList{"/p/b.jpg", "/q/a.jpg"}));
    EXPECT_EQ(duplicates, 2);

    const struct {
        int duplicates;
        QVector<SkippedPicture> skipped;
        QString message;
    } messages[] = {
        {0, {}, ""},
        {1, {}, "1 picture of the folder is already in the album and was not added again."},
        {3,
         {{"/p/x.jpg", "damaged"}},
         "3 pictures of the folder are already in the album and were not added again.\n\n"
         "These files were not added to the album:\n/p/x.jpg (damaged)"},
    };
    // Empty when there is nothing to report; singular or plural by count; skipped files follow
    // after a blank line, each with its reason in parentheses.
    for (const auto& m : messages)
        EXPECT_EQ(AddFolderMessage(m.skipped, m.duplicates), m.message) << m.duplicates;
}
