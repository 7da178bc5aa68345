/*
 * Tests the theme catalogue and the skin-layout reader against real files in a temporary program
 * folder. A fixture writes a settings file holding a theme count and a catalogue of six-line
 * blocks (name, right page, left page, cover, back, preview), and writes each theme's Theme.ini
 * and pictures when a test asks for it. Tests install and remove themes with AddTheme and
 * RemoveTheme, then compare the catalogue's raw lines, the count in the settings file and what
 * ReadInstalledThemes returns. Refusals are checked to leave both files byte for byte as they
 * were. Other tests cover 8-bit bytes, the 255-character name limit, count mismatches, Theme.ini
 * validation messages and lookup in a user's data folder.
 */
#include "themes/Themes.h"

#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"
#include "platform/TextLines.h"
#include "tests/support/Fixtures.h"
#include "themes/Settings.h"
#include "themes/SkinLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// Lets gtest print QString values in failure output as quoted text instead of raw bytes.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

TThemes Theme(const QString& name) {
    const QString dir = QStringLiteral("Themes\\") + name + QLatin1Char('\\');
    return {name,
            dir + QStringLiteral("Cover.jpg"),
            dir + QStringLiteral("Left.jpg"),
            dir + QStringLiteral("Right.jpg"),
            dir + QStringLiteral("Back.jpg"),
            dir + QStringLiteral("Preview.jpg")};
}

// A program folder with an empty catalogue and a theme count of 0.
struct Catalogue {
    TempProgramFolder folder;
    Catalogue() {
        // Writes the settings file with a theme count of 0 on its first line, matching the empty
        // catalogue written next. A mismatch between the two is refused (see the out-of-step
        // test).
        WriteBytes(SettingsPath(Path()), "0\r\n0\r\n5\r\n-\r\n1205x1795 - 10x15\r\n");
        WriteBytes(CataloguePath(Path()), "");
    }
    [[nodiscard]] QString Path() const { return folder.Path(); }
    // A Theme.ini beside the theme's pictures, which it makes when they are missing.
    [[nodiscard]] QString ThemeFile(const TThemes& theme) const {
        // Each picture path is resolved against the program folder, and only missing files are
        // written as 40 x 30 pictures. AddTheme refuses a Theme.ini whose pictures are absent or
        // cannot be loaded.
        for (const QString* path : {&theme.RightPath, &theme.LeftPath, &theme.CoverPath,
                                    &theme.BackPath, &theme.PreviewPath}) {
            const QString file = ResourcePath(Path(), *path);
            if (!QFile::exists(file))
                WritePicture(file, 40, 30);
        }
        // The Theme.ini goes in the folder of the cover picture, Themes/<name>/. AddTheme requires
        // the pictures to lie in the theme's own folder.
        const QString folder = QFileInfo(ResourcePath(Path(), theme.CoverPath)).absolutePath();
        // Returns the path of the file written, which is what AddTheme and RemoveTheme take.
        return WriteBytes(folder + "/Theme.ini", JoinLineBytes(BlockLines(theme)));
    }
    [[nodiscard]] QByteArray Bytes(const QString& file) const { return FileBytes(file); }
    [[nodiscard]] QByteArrayList Lines() const { return ReadLineBytes(CataloguePath(Path())); }
    // The theme count as read from the first line of the settings file.
    [[nodiscard]] int Count() const { return ReadThemeCount(Path()); }
};

} // namespace

// File order is name, right, left, cover, back, preview, so the line "R" lands in RightPath and
// "C" in CoverPath. BlockLines restores the original order.
TEST(ThemeBlock, LinesMapToFieldsInFileOrder) {
    const QByteArrayList lines = {"Name", "R", "L", "C", "B", "P"};
    const TThemes theme = ThemeFromLines(lines, 0);
    EXPECT_EQ(theme, (TThemes{"Name", "C", "L", "R", "B", "P"}));
    EXPECT_EQ(BlockLines(theme), lines);
    // Starting at offset 4, only "B" (name) and "P" (right page) remain, so every field past the
    // end of the list is empty text.
    EXPECT_EQ(ThemeFromLines(lines, 4), (TThemes{"B", "", "", "P", "", ""}));
}

TEST(ThemeCatalogue, AddAndRemoveKeepOrderAndCount) {
    Catalogue c;
    for (const char* name : {"A", "B", "C"})
        EXPECT_EQ(AddTheme(c.Path(), c.ThemeFile(Theme(name))), AddThemeResult::Added);
    EXPECT_EQ(c.Count(), 3);
    // Removing the middle theme must keep A before C and bring the count from 3 down to 2.
    const RemoveThemeResult removed = RemoveTheme(c.Path(), c.ThemeFile(Theme("B")));
    EXPECT_TRUE(removed.Present);
    EXPECT_EQ(removed.Dropped, 1);
    EXPECT_EQ(c.Lines(), BlockLines(Theme("A")) + BlockLines(Theme("C")));
    EXPECT_EQ(c.Count(), 2);
    // Removal writes through the copy file Themes1.ini, which must not be left behind.
    EXPECT_FALSE(QFile::exists(CatalogueCopyPath(c.Path())));
    EXPECT_EQ(ReadInstalledThemes(c.Path()), (QVector<TThemes>{Theme("A"), Theme("C")}));
}

TEST(ThemeCatalogue, RefusalsChangeNothing) {
    Catalogue c;
    (void)AddTheme(c.Path(), c.ThemeFile(Theme("A")));
    const QByteArrayList before = c.Lines();

    // The same name, and a name equal to a picture path line of A: every line is compared.
    TThemes pathName = Theme("X");
    // A name equal to a picture-path line of A is still reported as taken, because every line of
    // the catalogue is compared, not only name lines.
    pathName.Name = Theme("A").LeftPath;
    for (const TThemes& t : {Theme("A"), pathName}) {
        EXPECT_FALSE(Control(c.Path(), t.Name)) << t.Name.toStdString();
        EXPECT_EQ(AddTheme(c.Path(), c.ThemeFile(t)), AddThemeResult::AlreadyExists)
            << t.Name.toStdString();
    }
    // An absent name gives Present false and changes neither the catalogue nor the count.
    const RemoveThemeResult missing = RemoveTheme(c.Path(), c.ThemeFile(Theme("Z")));
    EXPECT_FALSE(missing.Present);
    EXPECT_TRUE(Control(c.Path(), "Z"));
    EXPECT_EQ(c.Lines(), before);
    EXPECT_EQ(c.Count(), 1);
}

TEST(ThemeCatalogue, NameOnlyOnAPathLineDropsNoBlockAndKeepsTheCount) {
    Catalogue c;
    (void)AddTheme(c.Path(), c.ThemeFile(Theme("A")));
    TThemes pathName = Theme("X");
    pathName.Name = Theme("A").CoverPath;
    // The name matches only a path line: Present is true, yet no block is dropped, because
    // dropping looks only at name lines.
    const RemoveThemeResult r = RemoveTheme(c.Path(), c.ThemeFile(pathName));
    EXPECT_TRUE(r.Present);
    EXPECT_EQ(r.Dropped, 0);
    EXPECT_EQ(c.Lines(), BlockLines(Theme("A")));
    EXPECT_EQ(c.Count(), 1);
}

TEST(ThemeCatalogue, EveryBlockOfTheNameIsDroppedAndCounted) {
    Catalogue c;
    WriteBytes(
        CataloguePath(c.Path()),
        JoinLineBytes(BlockLines(Theme("A")) + BlockLines(Theme("B")) + BlockLines(Theme("A"))));
    // The count is set to 3 to match the three blocks; otherwise the mismatch check would refuse
    // the removal.
    WriteBytes(SettingsPath(c.Path()), "3\r\n0\r\n5\r\n-\r\n");
    // Both A blocks go in one call, so Dropped is 2 and the count falls from 3 to 1.
    EXPECT_EQ(RemoveTheme(c.Path(), c.ThemeFile(Theme("A"))).Dropped, 2);
    EXPECT_EQ(c.Lines(), BlockLines(Theme("B")));
    EXPECT_EQ(c.Count(), 1);
}

TEST(ThemeCatalogue, NamesOf255CharactersInstallLongerOnesAreRefused) {
    Catalogue c;
    TThemes fits = Theme("F");
    // U+00E9 takes two bytes in UTF-8, so this name is 510 bytes long and is accepted only because
    // the limit counts characters.
    fits.Name = QString(255, QChar(0xE9)); // characters count, not bytes
    EXPECT_EQ(AddTheme(c.Path(), c.ThemeFile(fits)), AddThemeResult::Added);
    EXPECT_EQ(DecodeLine(c.Lines().first()), fits.Name);
    TThemes tooLong = Theme("L");
    tooLong.Name = QString(256, QLatin1Char('n'));
    const QByteArrayList before = c.Lines();
    // A missing exception is reported through ADD_FAILURE. An exception of any other type escapes
    // the catch and fails the test as well.
    try {
        (void)AddTheme(c.Path(), c.ThemeFile(tooLong));
        ADD_FAILURE() << "a 256-character name installed";
    } catch (const KrelError& e) {
        EXPECT_TRUE(e.Message.contains("has 256 characters; at most 255 fit"))
            << e.Message.toStdString();
    }
    EXPECT_EQ(c.Lines(), before);
    EXPECT_EQ(c.Count(), 1);
}

TEST(ThemeCatalogue, ReadsExactlyTheCountedBlocks) {
    Catalogue c;
    WriteBytes(
        CataloguePath(c.Path()),
        JoinLineBytes(BlockLines(Theme("A")) + BlockLines(Theme("B")) + QByteArrayList{"C", "r"}));
    // A cut last block counts as a block; its missing lines are empty text.
    const QVector<TThemes> three = ReadCatalogue(c.Path(), 3);
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three[2], (TThemes{"C", "", "", "r", "", ""}));
    // With a count of 2, the lines left after the second block make the read throw IoError.
    EXPECT_THROW((void)ReadCatalogue(c.Path(), 2), IoError);
}

TEST(ThemeCatalogue, ShortThemeFileAndMissingFiles) {
    Catalogue c;
    const QString shortFile = WriteBytes(c.folder.File("Src/Short/Theme.ini"), "S\r\nright\r\n");
    // A two-line Theme.ini is refused with KrelError before anything is written, so the catalogue
    // stays empty.
    EXPECT_THROW((void)AddTheme(c.Path(), shortFile), KrelError);
    EXPECT_TRUE(c.Lines().isEmpty());
    (void)AddTheme(c.Path(), c.ThemeFile(Theme("B")));

    EXPECT_THROW((void)AddTheme(c.Path(), c.Path() + "nowhere/Theme.ini"), IoError);
    QFile::remove(CataloguePath(c.Path()));
    // Once the catalogue file is gone, adding and reading both fail with IoError. The count of 1
    // from theme B is left as it was.
    EXPECT_THROW((void)AddTheme(c.Path(), c.ThemeFile(Theme("A"))), IoError);
    EXPECT_THROW((void)ReadInstalledThemes(c.Path()), IoError);
    EXPECT_EQ(c.Count(), 1);
}

TEST(SkinLayout, AppliesLinesInOrderAndStopsAtTheFirstBadOne) {
    TempProgramFolder folder;
    const QString path = folder.File("GraphicRes/Wizard/Wizard.ini");
    ASSERT_EQ(path, WizardLayoutPath(folder.Path()));
    QByteArray bytes;
    // Writes 17 lines with values 10 to 170.
    for (int i = 1; i <= 17; ++i)
        bytes += QByteArray::number(i * 10) + "\r\n";
    WriteBytes(path, bytes);
    QList<int> seen;
    ReadSkinLayout<WizardLine>(path, [&](WizardLine line, int v) {
        // Each value equals (line index + 1) x 10, so the enum order follows the file's line
        // order. With index 0 the value is 10.
        EXPECT_EQ(v, (static_cast<int>(line) + 1) * 10);
        seen << v;
    });
    // Only 16 lines have an enum value, so the 17th is never read.
    EXPECT_EQ(seen.size(), 16); // line 17 is not read

    WriteBytes(path, "5\r\n6\r\nseven\r\n8\r\n");
    seen.clear();
    EXPECT_THROW(ReadSkinLayout<WizardLine>(path, [&](WizardLine, int v) { seen << v; }),
                 ConversionError);
    EXPECT_EQ(seen, (QList<int>{5, 6}));
    try {
        ReadSkinLayout<WizardLine>(path, [](WizardLine, int) {});
    } catch (const ConversionError& e) {
        // The message names the file and the line number of the bad value.
        EXPECT_EQ(e.Message, "'seven' is not a valid integer value (Wizard.ini, line 3)");
    }
    // No main layout file was written, so reading it throws IoError.
    EXPECT_THROW(ReadSkinLayout<MainLine>(MainLayoutPath(folder.Path()), [](MainLine, int) {}),
                 IoError);
}

TEST(ThemeCatalogue, UnreadableCountLeavesTheCatalogueAlone) {
    Catalogue c;
    (void)AddTheme(c.Path(), c.ThemeFile(Theme("A")));
    WriteBytes(SettingsPath(c.Path()), "one\r\n0\r\n5\r\n-\r\n");
    // The count line cannot be parsed, so adding and removing both throw ConversionError before
    // the catalogue is touched.
    EXPECT_THROW((void)AddTheme(c.Path(), c.ThemeFile(Theme("B"))), ConversionError);
    EXPECT_THROW((void)RemoveTheme(c.Path(), c.ThemeFile(Theme("A"))), ConversionError);
    EXPECT_EQ(c.Lines(), BlockLines(Theme("A")));
}

// A catalogue made on Windows: an 8-bit theme name and picture path, and a UTF-8 theme.
TEST(ThemeCatalogue, AddAndRemoveKeepTheBytesOfEveryOtherLine) {
    Catalogue c;
    const QByteArray wood = "W\xF6od\r\nThemes\\W\xF6od\\R.jpg\r\nl\r\nc\r\nb\r\np\r\n";
    const QByteArray sea = "S\xC3\xA9"
                           "a\r\nr\r\nl\r\nc\r\nb\r\np\r\n";
    const QByteArray blue = "Blue\r\nr\r\nl\r\nc\r\nb\r\np\r\n";
    WriteBytes(CataloguePath(c.Path()), wood + sea + blue);
    WriteBytes(SettingsPath(c.Path()), "3\r\n0\r\n5\r\nn\xE9\r\n-\r\n");

    // The 8-bit name reads as Windows wrote it, its path keeps its bytes.
    const QVector<TThemes> themes = ReadInstalledThemes(c.Path());
    ASSERT_EQ(themes.size(), 3);
    // The byte 0xF6, which is not valid UTF-8, is read as an 8-bit character and gives the same
    // QString as the two-byte UTF-8 form.
    EXPECT_EQ(themes[0].Name, QString::fromUtf8("W\xC3\xB6od"));
    EXPECT_EQ(PathBytes(themes[0].RightPath), "Themes\\W\xF6od\\R.jpg");
    EXPECT_EQ(themes[1].Name, QString::fromUtf8("S\xC3\xA9"
                                                "a"));

    // Removing a theme goes by way of Themes1.ini: its bytes are seen as the catalogue is
    // replaced by it.
    QByteArray copy;
    // The hook is called with the path being written. When that path is the catalogue, it records
    // what Themes1.ini holds at that moment.
    SetWriteLimitForTests([&](const QString& path) -> qint64 {
        if (path == CataloguePath(c.Path()))
            copy = FileBytes(CatalogueCopyPath(c.Path()));
        return -1;
    });
    const QString blueFile = WriteBytes(c.folder.File("Src/Blue/Theme.ini"), blue);
    const RemoveThemeResult removed = RemoveTheme(c.Path(), blueFile);
    // Clears the hook so that later writes in the test are not watched.
    SetWriteLimitForTests({});
    EXPECT_EQ(removed.Dropped, 1);
    // The copy already holds the two remaining blocks, bytes unchanged, when the catalogue is
    // written.
    EXPECT_EQ(copy, wood + sea);
    EXPECT_EQ(FileBytes(CataloguePath(c.Path())), wood + sea);
    EXPECT_EQ(FileBytes(SettingsPath(c.Path())), "2\r\n0\r\n5\r\nn\xE9\r\n-\r\n");

    // An 8-bit Theme.ini is installed as it stands; removing by its 8-bit name finds the block.
    // Its pictures are named in 8 bits too, and found by those bytes.
    const QByteArray linen =
        "L\xEEnen\r\nThemes\\Linen\\R\xE9.jpg\r\nThemes\\Linen\\L.jpg\r\n"
        "Themes\\Linen\\C.jpg\r\nThemes\\Linen\\B.jpg\r\nThemes\\Linen\\P.bmp\r\n";
    // PathFromBytes turns the 8-bit names into file names, so the files on disk are the ones the
    // catalogue's bytes name.
    for (const QByteArray& name : {QByteArray("R\xE9.jpg"), QByteArray("L.jpg"),
                                   QByteArray("C.jpg"), QByteArray("B.jpg"), QByteArray("P.bmp")})
        WritePicture(c.folder.File("Themes/Linen/") + PathFromBytes(name), 30, 20);
    const QString linenFile = WriteBytes(c.folder.File("Themes/Linen/Theme.ini"), linen);
    EXPECT_EQ(AddTheme(c.Path(), linenFile), AddThemeResult::Added);
    // The 8-bit block is appended exactly as its Theme.ini holds it.
    EXPECT_EQ(FileBytes(CataloguePath(c.Path())), wood + sea + linen);
    const QString woodFile =
        WriteBytes(c.folder.File("Src/Wood/Theme.ini"), QByteArray("W\xC3\xB6od\r\n"));
    EXPECT_EQ(RemoveTheme(c.Path(), woodFile).Dropped, 1); // the same name in UTF-8
    EXPECT_EQ(FileBytes(CataloguePath(c.Path())), sea + linen);
    // The count goes 3, then 2 after Blue, 3 after Linen, and 2 after Wood.
    EXPECT_EQ(FileBytes(SettingsPath(c.Path())), "2\r\n0\r\n5\r\nn\xE9\r\n-\r\n");
}

// Res.ini and the catalogue must agree both ways: a count below the blocks would hide a theme,
// one above would make the wizard index past the catalogue.
TEST(ThemeCatalogue, ACountOutOfStepWithTheCatalogueIsRefusedWithOneMessage) {
    // The catalogue holds 2 blocks. Each count here is either below or above that, including a
    // negative value and one near the int limit.
    for (const int count : {0, 1, 3, -1, 2'000'000'000}) {
        SCOPED_TRACE(count);
        Catalogue c;
        WriteBytes(CataloguePath(c.Path()),
                   JoinLineBytes(BlockLines(Theme("A")) + BlockLines(Theme("B"))));
        const QByteArray res = QByteArray::number(count) + "\r\n0\r\n5\r\n-\r\n";
        WriteBytes(SettingsPath(c.Path()), res);
        try {
            (void)ReadInstalledThemes(c.Path());
            ADD_FAILURE() << "read";
        } catch (const IoError& e) {
            // The single message names the count, the catalogue file and the number of blocks
            // found.
            EXPECT_TRUE(e.Message.contains("Res.ini counts " + QString::number(count)))
                << e.Message.toStdString();
            EXPECT_TRUE(e.Message.contains("Themes.ini")) << e.Message.toStdString();
            EXPECT_TRUE(e.Message.contains("holds 2")) << e.Message.toStdString();
        }
        const QByteArray catalogue = c.Bytes(CataloguePath(c.Path()));
        EXPECT_THROW((void)AddTheme(c.Path(), c.ThemeFile(Theme("C"))), IoError);
        EXPECT_THROW((void)RemoveTheme(c.Path(), c.ThemeFile(Theme("A"))), IoError);
        // After a mismatch, AddTheme and RemoveTheme throw and leave both files byte for byte as
        // they were.
        EXPECT_EQ(c.Bytes(CataloguePath(c.Path())), catalogue);
        EXPECT_EQ(c.Bytes(SettingsPath(c.Path())), res);
    }
}

// Every way a Theme.ini can be wrong is found before anything is written, and named.
TEST(ThemeCatalogue, AThemeIniIsCheckedBeforeAnythingIsWritten) {
    Catalogue c;
    // Theme A's pictures exist, so the "another theme's picture" case can name a file that exists
    // in the wrong folder.
    const QString a = c.ThemeFile(Theme("A")); // its pictures serve the cases below
    (void)AddTheme(c.Path(), a);
    WritePicture(c.folder.File("Outside/Cover.jpg"), 20, 20);
    WriteBytes(c.folder.File("Themes/Bad/Damaged.jpg"), "not a picture");
    WritePicture(c.folder.File("Themes/Bad/R.jpg"), 20, 20);
    const QString ok = "Themes\\Bad\\R.jpg";
    // Builds a six-line CRLF block with the given name and right page; the other four lines name
    // the one good picture.
    const auto block = [&](const QString& name, const QString& right) {
        return QStringList{name, right, ok, ok, ok, ok}.join("\r\n").toUtf8() + "\r\n";
    };
    // One MiB of bytes made from the index by a repeating formula, used as a file that is not
    // text.
    QByteArray binary(1 << 20, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((qint64(i) * 7919) % 251);
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* problem;
    };
    const Case cases[] = {
        {"empty", "", "it has 0 lines, but a theme is six"},
        {"binary", binary, "but a theme is six"},
        {"seven lines", block("Seven", ok) + "extra\r\n", "it has 7 lines"},
        {"empty name", block("", ok), "line 1, the theme's name, is empty"},
        {"control character", block(QString("Bad") + QChar(7), ok), "holds control characters"},
        {"no right page", block("N", ""), "line 2 (right page) names no picture"},
        {"missing picture", block("M", "Themes\\Bad\\Gone.jpg"), "line 2 (right page) names "},
        {"leads out", block("O", "..\\Outside\\Cover.jpg"), "leads out of the program folder"},
        {"another folder", block("F", "Outside\\Cover.jpg"), "which is not in the theme's folder"},
        {"another theme's picture", block("T", "Themes\\A\\Cover.jpg"),
         "which is not in the theme's folder"},
        {"damaged picture", block("D", "Themes\\Bad\\Damaged.jpg"),
         "names no picture the program can load"},
        {"path too long", block("P", "Themes\\Bad\\" + QString(250, 'p') + ".jpg"),
         "is longer than 255 characters"},
    };
    const QByteArray catalogue = c.Bytes(CataloguePath(c.Path()));
    const QByteArray res = c.Bytes(SettingsPath(c.Path()));
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // Each case overwrites the same Theme.ini path, so the message prefix can name that file.
        const QString file = WriteBytes(c.folder.File("Themes/Bad/Theme.ini"), t.bytes);
        try {
            (void)AddTheme(c.Path(), file);
            ADD_FAILURE() << "installed";
        } catch (const KrelError& e) {
            EXPECT_TRUE(e.Message.startsWith("The theme " + file + " cannot be installed:"))
                << e.Message.toStdString();
            EXPECT_TRUE(e.Message.contains(t.problem)) << e.Message.toStdString();
            // Even for the one-MiB input, the message must stay under 2000 characters.
            EXPECT_LT(e.Message.size(), 2000);
        }
        // Every refusal leaves the catalogue and the settings file exactly as they were.
        EXPECT_EQ(c.Bytes(CataloguePath(c.Path())), catalogue);
        EXPECT_EQ(c.Bytes(SettingsPath(c.Path())), res);
    }
    // Several problems: one message names them all.
    const QString two =
        WriteBytes(c.folder.File("Themes/Bad/Theme.ini"),
                   QStringList{"Two", "", ok, "..\\x.jpg", ok, ok}.join("\n").toUtf8());
    // The lines end in bare LF with no final break, yet the file still splits into six lines, so
    // both the empty right page and the front cover that leads out are reported together.
    try {
        (void)AddTheme(c.Path(), two);
        ADD_FAILURE() << "installed";
    } catch (const KrelError& e) {
        EXPECT_TRUE(e.Message.contains("line 2 (right page)") &&
                    e.Message.contains("line 4 (front cover)"))
            << e.Message.toStdString();
    }
}

// A user of a read-only installation keeps a theme in the data folder: it installs from there, its
// pictures are found there first, and without that folder the same Theme.ini is refused.
TEST(ThemeCatalogue, AThemeInTheUsersDataFolderInstallsBesideTheProgramFolder) {
    Catalogue settings;
    TempProgramFolder installed, user;
    WritePicture(installed.File("Themes/Both/Cover.jpg"), 30, 30);
    WritePicture(user.File("Themes/Both/Cover.jpg"), 50, 50);
    const QString sea = WriteThemeFolder(user, "Sea");
    // Pictures are looked up in the user folder first and then in the installed folder.
    const DataFolders both(installed.Path(), user.Path());

    // With only the installed folder, the Sea pictures cannot be found, so the install is refused.
    EXPECT_THROW((void)AddTheme(settings.Path(), sea, installed.Path()), KrelError);
    EXPECT_EQ(AddTheme(settings.Path(), sea, both), AddThemeResult::Added);
    ASSERT_EQ(ReadInstalledThemes(settings.Path()).size(), 1);
    EXPECT_EQ(ReadInstalledThemes(settings.Path())[0].Name, "Sea");
    // A leading backslash is accepted, and an empty string means the picture has no problem.
    EXPECT_EQ(ThemePictureProblem(both, "\\Themes\\Sea\\Cover.jpg"), QString());

    const struct {
        const char* relative;
        QString file;
    } lookups[] = {
        {"\\Themes\\Both\\Cover.jpg", user.File("Themes/Both/Cover.jpg")},
        {"Themes\\Sea\\Left.jpg", user.File("Themes/Sea/Left.jpg")},
        {"\\Themes\\Gone.jpg", installed.Path() + "Themes/Gone.jpg"},
        {"..\\..\\etc\\passwd", QString()},
    };
    for (const auto& l : lookups)
        EXPECT_EQ(QDir::cleanPath(ProgramFile(both, l.relative)),
                  QDir::cleanPath(l.file))
            << l.relative;
}
