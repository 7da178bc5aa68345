// Albums some of whose pictures are missing or cannot be read.

#include "album/AlbumLoader.h"
#include "app/AlbumOpening.h"

#include "album/Geometry.h"
#include "album/SpreadThumbnails.h"
#include "pictures/ThumbnailStore.h"
#include "platform/FileNames.h"
#include "tests/album/LoaderFixture.h"

#include <QBuffer>
#include <QDir>

TEST_F(AlbumLoaderTest, AllPicturesMissing) {
    const QString file = WriteAlbum("a.kpa", {Missing("x.jpg"), Missing("y.jpg")});
    const QByteArray before = ReadAll(file);
    EXPECT_EQ(OpenAndShowAlbum(context, file), LoadResult::NoPictures);
    EXPECT_EQ(dialogs.Texts(),
              (QStringList{"No pictures found", "File picture not found:\n" + Missing("x.jpg") +
                                                    "\n" + Missing("y.jpg")}));
    EXPECT_EQ(progress.pos, progress.max);
    ExpectEmptyAlbum();
    EXPECT_EQ(ReadAll(file), before);
}

TEST_F(AlbumLoaderTest, DroppedPicturesAreRewrittenBesideAFileOfAnotherExtension) {
    const QString a = Picture("a.jpg"), c = Picture("c.jpg");
    const QString file = WriteAlbum("album.txt", {a, Missing("b.jpg"), c});
    const QByteArray before = ReadAll(file);
    dialogs.MessageAnswers << MessageResult::Yes; // remove the missing entry
    EXPECT_EQ(OpenAndShowAlbum(context, file), LoadResult::Shown);
    EXPECT_EQ(dialogs.Texts().mid(1),
              (QStringList{"File: album.txt save successfully",
                           "File picture not found:\n" + Missing("b.jpg")}));
    EXPECT_EQ(ReadAll(file), before);
    EXPECT_TRUE(session.PendingResavePath.isEmpty());
    ASSERT_EQ(seen.Count, 2);

    // The rewritten file is an ordinary album file without the dropped entry.
    const QString rewritten = file + ".kpa";
    dialogs.Messages.clear();
    EXPECT_EQ(OpenAndShowAlbum(context, rewritten), LoadResult::Shown);
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_EQ(seen.Name, "album.txt");
    ASSERT_EQ(seen.Count, 2);
    EXPECT_EQ(seen.Fotos[0].FileName, a);
    EXPECT_EQ(seen.Fotos[1].FileName, c);
    EXPECT_EQ(seen.Fotos[1].Note, "note 2");

    // ... identical to what "Save album" writes for the same album.
    const QString saved = pictures.filePath("saved.kpa");
    seen.Name = "album.txt";
    WriteAlbumFile(saved, seen);
    EXPECT_EQ(ReadAll(saved), ReadAll(rewritten));
}

// A picture whose header cannot be read is shown as a damaged one is: the album opens with its
// frame and contents cell empty, and one message names it when the album view is up.
TEST_F(AlbumLoaderTest, APictureWithAnUnreadableHeaderLeavesItsFrameEmpty) {
    QByteArray negativeWidth = ReadAll(Picture("negative.bmp", 30, 20));
    negativeWidth.replace(18, 4, QByteArray("\xE2\xFF\xFF\xFF", 4)); // width -30
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    MakeImage(40, 30).save(&buffer, "PNG");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"empty.jpg", {}},
        {"png.jpg", png},
        {"negative.bmp", negativeWidth},
        {"text.jpg", "not a picture at all"},
    };
    QStringList shownFailures;
    context.ShowAlbumView = [&] {
        ++viewShown;
        seen = session.Album;
        shownFailures = session.UnreadablePictures;
        EmptyAlbum(session);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString broken = WriteBytes(pictures.filePath(c.name), c.bytes);
        const QString file = WriteAlbum("a.kpa", {Picture("a.jpg"), broken, Picture("c.jpg")});
        dialogs.Messages.clear();
        EXPECT_EQ(OpenAndShowAlbum(context, file), LoadResult::Shown);
        EXPECT_TRUE(dialogs.Messages.isEmpty());
        ASSERT_EQ(seen.Count, 3);
        EXPECT_TRUE(seen.Fotos[1].Rect.IsEmpty());
        EXPECT_TRUE(seen.Index[1].FotoRect.IsEmpty());
        for (int i : {0, 2}) {
            EXPECT_FALSE(seen.Fotos[i].Rect.IsEmpty()) << i;
            EXPECT_FALSE(seen.Index[i].FotoRect.IsEmpty()) << i;
        }
        ASSERT_EQ(shownFailures.size(), 1);
        EXPECT_TRUE(shownFailures[0].contains(broken)) << shownFailures[0].toStdString();
        EXPECT_TRUE(session.UnreadablePictures.isEmpty());
    }
}

TEST_F(AlbumLoaderTest, AnAlbumOfUnreadablePicturesHasNoPictures) {
    const QString file = WriteAlbum("a.kpa", {WriteBytes(pictures.filePath("a.jpg"), "text"),
                                              WriteBytes(pictures.filePath("b.bmp"), {})});
    EXPECT_EQ(OpenAndShowAlbum(context, file), LoadResult::NoPictures);
    EXPECT_EQ(dialogs.Texts(), QStringList{"No pictures found"});
    ExpectEmptyAlbum();
    EXPECT_TRUE(session.UnreadablePictures.isEmpty());
}

// Opening an album whose pictures are partly missing leaves its file as it is when the user keeps
// the entries; "Save album" to that file, told the same, writes them back at their places.
TEST_F(AlbumLoaderTest, MissingPicturesStayInTheFileUntilTheUserAgrees) {
    QStringList paths{Picture("a.jpg")};
    QStringList missing;
    for (int i = 0; i < 7; ++i)
        missing << Missing(QStringLiteral("gone%1.jpg").arg(i));
    paths << missing.mid(0, 4) << Picture("b.jpg") << missing.mid(4);
    const QString file = WriteAlbum("trip.kpa", paths);
    const QByteArray before = ReadAll(file);
    const QStringList original = ReadLines(file);
    QByteArray afterView;
    context.ShowAlbumView = [&] {
        ++viewShown;
        seen = session.Album;
        RewritePendingAlbum(session, dialogs); // No, the default
        afterView = ReadAll(file);
        dialogs.FileAnswers << file;
        SaveAlbumCommand(session, dialogs); // No again
        EmptyAlbum(session);
    };
    EXPECT_EQ(OpenAndShowAlbum(context, file), LoadResult::Shown);
    EXPECT_EQ(seen.Count, 2);
    EXPECT_EQ(afterView, before);
    ASSERT_EQ(dialogs.FileDialogs.size(), 1);
    EXPECT_EQ(dialogs.FileDialogs[0].FileName, file);
    const QStringList texts = dialogs.Texts();
    ASSERT_EQ(texts.size(), 4);
    EXPECT_TRUE(texts[0].startsWith("7 pictures of this album were not found:\n" + missing[0]));
    EXPECT_EQ(texts[1], texts[0]);
    EXPECT_EQ(texts[2], "File: trip.kpa save successfully");
    EXPECT_EQ(texts[3],
              "File picture not found:\n" + missing.mid(0, 5).join("\n") + "\nand 2 more");
    // Every entry, notes included, where it stood; only the notice and the name lines differ.
    EXPECT_EQ(ReadLines(file).mid(3), original.mid(3));
    EXPECT_FALSE(QFile::exists(AlbumBackupPath(file)));
}

// A picture whose header is whole but whose data is cut short passes the size reads at opening;
// it is found when its thumbnail is made, beside others being made at once: its frame stays
// empty, its message names it once, and everything else is shown.
TEST_F(AlbumLoaderTest, APictureCutShortIsFoundWhenItsSpreadIsShown) {
    const struct {
        int count;
        int damaged;
    } places[] = {{2, 0}, {2, 1}, {3, 0}, {3, 1}, {3, 2}, {50, 0}, {50, 25}, {50, 49}};
    for (const char* ext : {"jpg", "bmp"}) {
        for (const auto& c : places) {
            const std::string what =
                QStringLiteral("%1 of %2 (%3)").arg(c.damaged).arg(c.count).arg(ext).toStdString();
            QStringList paths;
            for (int i = 0; i < c.count; ++i)
                paths << Picture(
                    QStringLiteral("p%1-%2-%3.%4").arg(i).arg(c.damaged).arg(c.count).arg(ext), 400,
                    300);
            QByteArray bytes = ReadAll(paths[c.damaged]);
            bytes.truncate(bytes.size() * 6 / 10);
            WriteBytes(paths[c.damaged], bytes);
            dialogs.Messages.clear();
            ASSERT_EQ(OpenAndShowAlbum(context, WriteAlbum("cut.kpa", paths)), LoadResult::Shown)
                << what;
            EXPECT_TRUE(dialogs.Messages.isEmpty()) << what;
            for (int spread = 1; spread <= seen.SpreadCount; ++spread) {
                const QVector<ThumbnailRequest> wanted = SpreadThumbnails(seen, spread);
                const QVector<QImage> images = seen.Thumbnails->Fetch(wanted);
                for (int i = 0; i < wanted.size(); ++i)
                    EXPECT_EQ(images[i].isNull(), wanted[i].Path == paths[c.damaged]) << what;
            }
            const QStringList failures = seen.Thumbnails->TakeFailures();
            ASSERT_EQ(failures.size(), 1) << what;
            EXPECT_TRUE(failures[0].contains(paths[c.damaged])) << failures[0].toStdString();
            EXPECT_TRUE(failures[0].contains(QLatin1String("damaged")))
                << failures[0].toStdString();
        }
    }
}

// An album made on Windows: the theme name and a note in 8 bits, a picture whose file name holds
// the 8-bit byte \xE9 (as an unzipped archive leaves it), one in UTF-8, and one missing. The
// automatic rewrite drops only the missing entry and keeps every other byte.
TEST_F(AlbumLoaderTest, RewriteKeepsTheBytesOfNamesNotesAndPictureFileNames) {
    const QByteArray folder = PathBytes(pictures.path()) + '/';
    const QByteArray latin = folder + "caf\xE9.jpg", utf8 = folder + "\xC3\xA9t\xC3\xA9.bmp";
    (void)Picture(PathFromBytes("caf\xE9.jpg"));
    (void)Picture(QString::fromUtf8("\xC3\xA9t\xC3\xA9.bmp"), 200, 300);
    ASSERT_EQ(FileNameBytesIn(pictures.path()),
              (QByteArrayList{"caf\xE9.jpg", "\xC3\xA9t\xC3\xA9.bmp"}));
    const QByteArray head = QByteArray(AlbumFileHeader) + "\r\n" + AlbumFileNotice +
                            "\r\nholiday.kpa\r\nCaf\xE9 Theme\r\n"
                            "\\Themes\\Classic\\Cover.jpg\r\n\\Themes\\Classic\\Left.jpg\r\n"
                            "\\Themes\\Classic\\Right.jpg\r\n\\Themes\\Classic\\Back.jpg\r\n2\r\n";
    const QByteArray first = latin + "\r\nCaf\xE9 au lait\r\n";
    const QByteArray missing = folder + "gone\xE9.jpg\r\nlost\r\n";
    const QByteArray last = utf8 + "\r\n\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\r\n";
    const QString file =
        WriteBytes(pictures.filePath("holiday.kpa"), head + "3\r\n1\r\n" + first + missing + last);

    dialogs.MessageAnswers << MessageResult::Yes; // remove the missing entry
    EXPECT_EQ(OpenAndShowAlbum(context, file), LoadResult::Shown);
    ASSERT_EQ(seen.Count, 2);
    EXPECT_EQ(seen.ThemeName, QString::fromUtf8("Caf\xC3\xA9 Theme"));
    EXPECT_EQ(PathBytes(seen.Fotos[0].FileName), latin);
    EXPECT_EQ(seen.Fotos[0].Note, QString::fromUtf8("Caf\xC3\xA9 au lait"));
    // The picture opens by its bytes.
    const QImage thumbnail = seen.Thumbnails->Fetch(
        {{seen.Fotos[0].FileName, seen.Fotos[0].PictureSize, RectSize(seen.Fotos[0].Rect)}})[0];
    EXPECT_EQ(thumbnail.size(), RectSize(seen.Fotos[0].Rect));
    EXPECT_FALSE(thumbnail.isNull());
    EXPECT_EQ(PathBytes(seen.Fotos[1].FileName), utf8);
    EXPECT_EQ(seen.Fotos[1].Note, QString::fromUtf8("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_EQ(dialogs.Texts().mid(1),
              (QStringList{"File: holiday.kpa save successfully",
                           "File picture not found:\n" +
                               DisplayPath(PathFromBytes(folder + "gone\xE9.jpg"))}));
    EXPECT_EQ(ReadAll(file), head + "2\r\n1\r\n" + first + last);
    EXPECT_EQ(ReadAll(AlbumBackupPath(file)),
              head + "3\r\n1\r\n" + first + missing + last); // the file as it was

    // A note the user changed is new text, written as UTF-8; the rest keeps its bytes.
    seen.Fotos[0].Note = QString::fromUtf8("Caf\xC3\xA9 cr\xC3\xA8me");
    const QString saved = pictures.filePath("saved.kpa");
    WriteAlbumFile(saved, seen);
    EXPECT_EQ(ReadAll(saved),
              head + "2\r\n1\r\n" + latin + "\r\nCaf\xC3\xA9 cr\xC3\xA8me\r\n" + last);
}
