/*
 * Tests opening an album with OpenAndShowAlbum and AlbumOpening against the AlbumLoaderTest
 * fixture. Each test writes album and picture files, then opens them. It checks the returned
 * LoadResult, the texts and kinds the fake dialogs recorded, and the progress counts. It also
 * checks the album copied into seen when the view is shown, along with thumbnails fetched from
 * seen.Thumbnails. Cancelled opens, damaged files, nested opens, very long paths and very large
 * pictures are covered here.
 */
#include "album/AlbumLoader.h"
#include "app/AlbumOpening.h"

#include "album/Geometry.h"
#include "album/SpreadThumbnails.h"
#include "pictures/ThumbnailStore.h"
#include "platform/FileNames.h"
#include "tests/album/LoaderFixture.h"

#include <QDir>

TEST_F(AlbumLoaderTest, LoadsThemeRectsThumbnailsAndContents) {
    const QString file = WriteAlbum(
        "holiday.kpa", {Picture("a.jpg"), Picture("b.jpg", 300, 400), Picture("c.bmp", 200, 200)},
        2, "\\Themes\\Classic\\Cover.jpg", "77");
    EXPECT_EQ(OpenAndShowAlbum(context, file), LoadResult::Shown);
    EXPECT_TRUE(dialogs.FileDialogs.isEmpty());
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    ASSERT_EQ(viewShown, 1);
    EXPECT_FALSE(progressShownWithView);
    // Six steps for three pictures and four for one picture in
    // HugeCountInAShortFileLoadsTheEntriesPresent: both fit picture count plus three.
    EXPECT_EQ(progress.max, 6);
    // The three headers are read at once, as one step.
    EXPECT_EQ(progress.advances, (QVector<int>{0, 1, 2, 5, 6}));

    EXPECT_EQ(seen.Name, "holiday.kpa");
    EXPECT_EQ(seen.Count, 3);
    EXPECT_EQ(seen.IndexPages, 1); // line 11 is derived again
    EXPECT_EQ(seen.SpreadCount, 2);
    EXPECT_EQ(seen.Fotos[1].Note, "note 1");
    // Each theme image comes out at 333 by 499, the same page size handed to FramesFor and
    // ContentsCell below.
    for (const QImage* theme :
         {&seen.Cover, &seen.LeftBackground, &seen.RightBackground, &seen.BackCover})
        EXPECT_EQ(theme->size(), QSize(333, 499));
    const PageFrames frames = FramesFor(2, 333, 499);
    const QSize sizes[] = {{400, 300}, {300, 400}, {200, 200}};
    for (int i = 0; i < 3; ++i) {
        const TFoto& f = seen.Fotos[i];
        // The expected rect comes from the same geometry helpers: the picture's size fitted into
        // the frame that layout 2 assigns to entry i.
        EXPECT_EQ(f.Rect, Dimension(sizes[i], FrameOf(frames, FrameSlotOf(2, i)))) << i;
        EXPECT_TRUE(f.Picture.isNull()) << i; // made when a spread shows it
        EXPECT_EQ(seen.Index[i].CellRect, ContentsCell(i, 333, 499)) << i;
        EXPECT_FALSE(seen.Index[i].FotoRect.IsEmpty()) << i;
    }
    EXPECT_FALSE(session.AlbumSaved);
    // The picture spread's frames and the contents cells, each at its own size.
    ASSERT_TRUE(seen.Thumbnails);
    // Each spread asks for three thumbnails, and Fetch must return each at the size its request
    // names.
    for (int spread : {1, 2}) {
        const QVector<ThumbnailRequest> wanted = SpreadThumbnails(seen, spread);
        ASSERT_EQ(wanted.size(), 3);
        const QVector<QImage> images = seen.Thumbnails->Fetch(wanted);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(images[i].size(), wanted[i].Size) << spread << " " << i;
    }
}

TEST_F(AlbumLoaderTest, OpenDialogStartsInAlbumsAndCancelLeavesTheAlbum) {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME");
    // HOME points at an empty temporary folder, so where the open dialog starts depends only on
    // whether "Albums" exists there.
    qputenv("HOME", home.path().toUtf8());
    session.Album.Name = "kept";
    // An empty path opens the file dialog; no answer is queued, so the dialog gives nothing back
    // and the open is cancelled.
    EXPECT_EQ(OpenAndShowAlbum(context, QString()), LoadResult::Cancelled);
    QDir(home.path()).mkdir("Albums");
    // A path that does not exist also goes to the dialog, giving the second recorded dialog.
    EXPECT_EQ(OpenAndShowAlbum(context, pictures.filePath("no such file.kpa")),
              LoadResult::Cancelled);
    // HOME is restored before the first ASSERT, so a failing check cannot leave it changed for
    // later tests.
    qputenv("HOME", oldHome);

    ASSERT_EQ(dialogs.FileDialogs.size(), 2);
    EXPECT_EQ(dialogs.FileDialogs[0].Filter, "Krel Photo Album|*.kpa");
    EXPECT_EQ(dialogs.FileDialogs[0].Folder, "");
    EXPECT_EQ(dialogs.FileDialogs[1].Folder, home.filePath("Albums"));
    // The name set before the two cancels survives them, so a cancel leaves the current album
    // alone.
    EXPECT_EQ(session.Album.Name, "kept");
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_EQ(viewShown, 0);
}

TEST_F(AlbumLoaderTest, FileChosenInTheDialogLoads) {
    // The queued answer is what the fake dialog returns for the empty path.
    dialogs.FileAnswers << WriteAlbum("chosen.kpa", {Picture("a.jpg")});
    EXPECT_EQ(OpenAndShowAlbum(context, QString()), LoadResult::Shown);
    EXPECT_EQ(seen.Count, 1);
}

TEST_F(AlbumLoaderTest, MissingThemeStopsTheLoad) {
    // Both the theme cover and one picture are missing: the theme error stops the load, and the
    // missing picture is still reported, as a warning.
    const QString file = WriteAlbum("a.kpa", {Picture("a.jpg"), Missing("gone.jpg")}, 2,
                                    "\\Themes\\Classic\\NoCover.jpg");
    const QByteArray before = ReadAll(file);
    EXPECT_EQ(OpenAndShowAlbum(context, file), LoadResult::Failed);
    EXPECT_EQ(dialogs.Texts(), (QStringList{"File theme not found",
                                            "File picture not found:\n" + Missing("gone.jpg")}));
    EXPECT_EQ(dialogs.Messages[0].Kind, MessageKind::Error);
    EXPECT_EQ(dialogs.Messages[1].Kind, MessageKind::Warning);
    ExpectEmptyAlbum();
    EXPECT_EQ(ReadAll(file), before);
}

TEST_F(AlbumLoaderTest, DamagedFilesStopWithAnErrorNamingTheFile) {
    const struct {
        const char* what;
        int orientation;
        const char* count;
    } cases[] = {{"layout 3", 3, "1"},
                 {"layout 0", 0, "1"},
                 {"negative count", 2, "-4"},
                 {"count not a number", 2, "many"}};
    for (const auto& c : cases) {
        // Album lines in order: header, notice, name, theme name, four theme images, layout,
        // count, a "1" line, then a picture path and its note; only layout and count vary.
        QStringList lines{AlbumFileHeader,
                          "n",
                          "holiday",
                          "Classic",
                          "\\Themes\\Classic\\Cover.jpg",
                          "\\Themes\\Classic\\Left.jpg",
                          "\\Themes\\Classic\\Right.jpg",
                          "\\Themes\\Classic\\Back.jpg",
                          QString::number(c.orientation),
                          c.count,
                          "1",
                          Picture("a.jpg"),
                          "note"};
        const QString file = pictures.filePath("damaged.kpa");
        WriteLines(file, lines);
        dialogs.Messages.clear();
        // A resave pending from another album is set before each open; the failed load must still
        // leave the album empty.
        session.PendingResavePath = "/somewhere/else.kpa";
        EXPECT_EQ(OpenAndShowAlbum(context, file), LoadResult::Failed) << c.what;
        ASSERT_EQ(dialogs.Messages.size(), 1) << c.what;
        EXPECT_EQ(dialogs.Messages[0].Kind, MessageKind::Error);
        EXPECT_TRUE(dialogs.Messages[0].Text.contains(file))
            << dialogs.Messages[0].Text.toStdString();
        ExpectEmptyAlbum();
    }
}

TEST_F(AlbumLoaderTest, HugeCountInAShortFileLoadsTheEntriesPresent) {
    // A count of two billion with a single entry present: the load takes the one entry, and
    // progress.max is 4 (1 + 3), so the stated count sizes nothing.
    QStringList lines{AlbumFileHeader,
                      "n",
                      "holiday",
                      "Classic",
                      "\\Themes\\Classic\\Cover.jpg",
                      "\\Themes\\Classic\\Left.jpg",
                      "\\Themes\\Classic\\Right.jpg",
                      "\\Themes\\Classic\\Back.jpg",
                      "1",
                      "2000000000",
                      "1",
                      Picture("a.jpg"),
                      "n"};
    const QString file = pictures.filePath("huge.kpa");
    WriteLines(file, lines);
    EXPECT_EQ(OpenAndShowAlbum(context, file), LoadResult::Shown);
    EXPECT_EQ(seen.Count, 1);
    EXPECT_EQ(progress.max, 4);
}

TEST_F(AlbumLoaderTest, ThumbnailsOfManyEntriesArriveInAlbumOrder) {
    QStringList paths;
    // Widths run from 100 to 540 and red from 0 to 220, so each thumbnail's size and centre colour
    // tie it to its own entry: entry 11 is 540 wide with red 220.
    for (int i = 0; i < 12; ++i)
        paths << WritePicture(pictures.filePath(QStringLiteral("p%1.jpg").arg(i)), 100 + 40 * i,
                              300, QColor(20 * i, 100, 50));
    EXPECT_EQ(OpenAndShowAlbum(context, WriteAlbum("many.kpa", paths)), LoadResult::Shown);
    ASSERT_EQ(seen.Count, 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(seen.Fotos[i].FileName, paths[i]);
        EXPECT_EQ(seen.Fotos[i].PictureSize, QSize(100 + 40 * i, 300)) << i;
        const QImage thumbnail = seen.Thumbnails->Fetch(
            {{paths[i], seen.Fotos[i].PictureSize, RectSize(seen.Fotos[i].Rect)}})[0];
        EXPECT_EQ(thumbnail.size(), RectSize(seen.Fotos[i].Rect)) << i;
        EXPECT_NEAR(thumbnail.pixelColor(thumbnail.rect().center()).red(), 20 * i, 8) << i;
    }
}

TEST_F(AlbumLoaderTest, AnOpenDuringALoadStartsNoSecondLoad) {
    const QString first = WriteAlbum("first.kpa", {Picture("a.jpg")});
    const QString second = WriteAlbum("second.kpa", {Picture("b.jpg"), Picture("c.jpg")});
    AlbumOpening opening(context);
    LoadResult inner = LoadResult::Shown;
    context.ShowAlbumView = [&] {
        ++viewShown;
        // The second Open runs while the first is still showing its view and is refused as
        // Cancelled; viewShown staying 1 shows it never reached the view.
        inner = opening.Open(second);
        EmptyAlbum(session);
    };
    EXPECT_EQ(opening.Open(first), LoadResult::Shown);
    EXPECT_EQ(inner, LoadResult::Cancelled);
    EXPECT_EQ(viewShown, 1);
    // Once the first load is over, opening works again.
    EXPECT_EQ(opening.Open(second), LoadResult::Shown);
}

// A long path names the same file as a short one: the entry is kept, and nothing is rewritten.
TEST_F(AlbumLoaderTest, LongPicturePathsLoadInFull) {
    // The 200-character folder must exist before the deep picture can be written inside it.
    QDir(pictures.path()).mkpath(QString(200, QLatin1Char('d')));
    // Each U+00E9 takes two UTF-8 bytes, so the folder plus file name alone is about 405 bytes.
    const QString e100(100, QChar(0xE9));
    const QString accented = Picture(e100 + "/" + e100 + ".jpg"); // beyond 255 bytes
    const QString deep =
        Picture(QString(200, QLatin1Char('d')) + "/" + QString(100, QLatin1Char('f')) + ".jpg");
    ASSERT_GT(accented.toUtf8().size(), ShortFieldMax);
    ASSERT_GT(deep.size(), 300);
    const QString file = WriteAlbum("long.kpa", {accented, deep});
    const QByteArray before = ReadAll(file);
    EXPECT_EQ(OpenAndShowAlbum(context, file), LoadResult::Shown);
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    ASSERT_EQ(seen.Count, 2);
    EXPECT_EQ(seen.Fotos[0].FileName, accented);
    EXPECT_EQ(seen.Fotos[1].FileName, deep);
    // Unchanged bytes show that no entry was treated as missing and no rewrite took place.
    EXPECT_EQ(ReadAll(file), before);
}

// A picture above the pixel limit whose scaled decode fits it is shown like any other.
TEST_F(AlbumLoaderTest, AHugePictureIsShownFromItsScaledDecode) {
    // 16000 by 16000 is 256 million pixels; the stored PictureSize must still be the full size.
    const QString huge = WriteBytes(pictures.filePath("huge.jpg"), FlatGreyJpeg(16000, 16000));
    const QString file = WriteAlbum("huge.kpa", {Picture("a.jpg"), huge, Picture("c.jpg")});
    EXPECT_EQ(OpenAndShowAlbum(context, file), LoadResult::Shown);
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    ASSERT_EQ(seen.Count, 3);
    EXPECT_EQ(seen.Fotos[1].PictureSize, QSize(16000, 16000));
    const QImage thumbnail = seen.Thumbnails->Fetch(
        {{huge, seen.Fotos[1].PictureSize, RectSize(seen.Fotos[1].Rect)}})[0];
    ASSERT_EQ(thumbnail.size(), RectSize(seen.Fotos[1].Rect));
    // A pixel near grey 128 shows the thumbnail holds the decoded picture rather than an empty
    // image.
    EXPECT_NEAR(qGray(thumbnail.pixel(5, 5)), 128, 2);
}
