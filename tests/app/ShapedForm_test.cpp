/*
 * Tests the shaped-window code. PictureRuns turns a picture into per-row rectangles of the pixels
 * that differ from the corner colour, and PictureRegion and PictureThroughOutline build on those
 * runs. TdxfShapedForm, created as a child of a plain QWidget, masks that parent to the runs once
 * it is active and decides which presses move it. Mask and frame flags are therefore read back
 * from the parent. TSplash is checked as a window cut to its picture, with a picture file in the
 * program folder taking the place of the built-in one.
 */
#include "app/ShapedRegion.h"
#include "app/ui/ShapedForm.h"
#include "app/ui/Splash.h"

#include "tests/support/Fixtures.h"

#include <QApplication>
#include <QBitmap>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// A picture drawn from rows of characters: '.' is the corner colour, '#' black, 'o' another.
QImage Picture(const QStringList& rows, QImage::Format format = QImage::Format_RGB32) {
    // The image is always built as RGB32 and only converted to the requested format at the end, so
    // an Indexed8 picture carries the same three colours through a palette.
    QImage image(int(rows.first().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Every row must be at least as long as the first, since the first row sets the image
            // width.
            const QChar c = rows[y][x];
            image.setPixel(x, y,
                           c == '.'   ? qRgb(255, 255, 255)
                           : c == '#' ? qRgb(0, 0, 0)
                                      : qRgb(200, 30, 30));
        }
    return image.convertToFormat(format);
}

} // namespace

TEST(ShapedRegion, RunsFollowThePicture) {
    struct Case {
        const char* name;
        QStringList rows;
        QVector<TRect> runs;
    };
    // Each TRect is left, top, right, bottom, with right and bottom exclusive: in the first case
    // row 1 ".##." gives {1,1,3,2}. A corner-colour pixel inside the figure, as at x 2 of row 2,
    // splits that row into two runs. '#' and 'o' both count as figure, so ".ooo" is a single run.
    const Case cases[] = {
        {"hole of the corner colour",
         {"....", ".##.", ".#.#"},
         {{1, 1, 3, 2}, {1, 2, 2, 3}, {3, 2, 4, 3}}},
        {"figure touching the right edge", {"..##", ".ooo"}, {{2, 0, 4, 1}, {1, 1, 4, 2}}},
        {"one colour", {"...", "..."}, {}},
        {"two runs in a row", {".#.o."}, {{1, 0, 2, 1}, {3, 0, 4, 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureRuns(Picture(c.rows)), c.runs) << c.name;
        // A palette picture gives the same runs.
        EXPECT_EQ(PictureRuns(Picture(c.rows, QImage::Format_Indexed8)), c.runs) << c.name;
    }
    // A picture all in the corner colour yields no runs, hence an empty region.
    EXPECT_TRUE(PictureRegion(Picture({"...", "..."})).isEmpty());
    // A null image also yields no runs.
    EXPECT_TRUE(PictureRuns(QImage()).isEmpty());
}

// Where a mask shapes only the input (Wayland), the window draws its outline itself: exactly the
// pixels outside the region are clear, the others keep their colour.
TEST(ShapedRegion, ThePictureThroughItsOutlineIsClearOutsideIt) {
    const QImage picture = Picture({"....", ".#o.", "..#."});
    const QImage clear = PictureThroughOutline(picture);
    ASSERT_EQ(clear.size(), picture.size());
    // Inside the region a pixel must equal the source with its alpha forced opaque, so the
    // comparison ORs in 0xff000000.
    const QRegion region = PictureRegion(picture);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = clear.pixel(x, y);
            if (region.contains(QPoint(x, y)))
                EXPECT_EQ(p, picture.pixel(x, y) | 0xff000000) << x << "," << y;
            else
                EXPECT_EQ(qAlpha(p), 0) << x << "," << y;
        }
    // A null picture gives a null result.
    EXPECT_TRUE(PictureThroughOutline(QImage()).isNull());
}

TEST(ShapedRegion, OffsetMovesEveryRunAndTheStoreGrows) {
    // The offset shifts both corners: the run {1,0,2,1} of ".#" becomes {11,20,12,21}.
    EXPECT_EQ(PictureRuns(Picture({".#"}), QPoint(10, 20)), (QVector<TRect>{{11, 20, 12, 21}}));
    // A checkerboard of 400 x 200 needs 40,000 runs, beyond a fixed store of 25,000.
    QImage board(400, 200, QImage::Format_RGB32);
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x)
            board.setPixel(x, y, (x + y) % 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    // Every row alternates colour, so each of the 200 rows holds 200 single-pixel runs: 200 × 200
    // = 40,000.
    EXPECT_EQ(PictureRuns(board).size(), 40000);
    const QRegion region = PictureRegion(board);
    EXPECT_TRUE(region.contains(QPoint(1, 0)));
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    // At x 399, (399 + 0) % 2 is 1 (black, inside) and (399 + 1) % 2 is 0 (white, outside), so the
    // region must reach the last column and differ there between the two rows.
    EXPECT_TRUE(region.contains(QPoint(399, 0)) != region.contains(QPoint(399, 1)));
}

TEST(ShapedForm, MasksItsWindowAndMovesOnThePressRule) {
    QWidget form;
    form.resize(20, 20);
    auto* control = new TdxfShapedForm(&form);
    control->move(2, 3);
    control->SetPicture(Picture({"....", ".##.", ".#o."}));
    EXPECT_FALSE(control->PressMoves(QPoint(1, 1))); // not active yet
    control->SetActive(true);
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    // The figure covers x 1 to 2 and y 1 to 2 of the picture. Shifted by the control's position
    // (2, 3), it becomes the 2 × 2 square at (3, 4), and an empty symmetric difference means the
    // mask is exactly that square.
    EXPECT_TRUE((form.mask() ^ QRegion(3, 4, 2, 2)).isEmpty());

    // With AlwaysMove off, only a press on black moves the window, and a press on the corner
    // colour never does.
    control->SetAlwaysMove(false);
    EXPECT_TRUE(control->PressMoves(QPoint(1, 1)));  // black: the caption colour
    EXPECT_FALSE(control->PressMoves(QPoint(2, 2))); // red
    EXPECT_FALSE(control->PressMoves(QPoint(0, 0)));
    control->SetAlwaysMove(true);
    // With AlwaysMove on, a press on a red figure pixel moves the window as well.
    EXPECT_TRUE(control->PressMoves(QPoint(2, 2)));

    // Switching the control off clears the mask and gives the window its frame back.
    control->SetActive(false);
    EXPECT_TRUE(form.mask().isEmpty());
    EXPECT_FALSE(form.windowFlags() & Qt::FramelessWindowHint);
}

TEST(ShapedForm, OneColourPictureLeavesTheWindowWhole) {
    QWidget form;
    auto* control = new TdxfShapedForm(&form);
    control->SetPicture(Picture({"...", "..."}));
    control->SetActive(true);
    // With no runs no mask is set, so the whole window stays visible.
    EXPECT_TRUE(form.mask().isEmpty());
}

TEST(Splash, IsShownCutToItsPicture) {
    TSplash splash;
    EXPECT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.size(), QSize(375, 255));
    EXPECT_FALSE(splash.mask().isEmpty());
    // The corner pixel lies outside the mask, while the centre (187, 127) of the 375 × 255 window
    // lies inside it.
    EXPECT_FALSE(splash.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(splash.mask().contains(QPoint(187, 127)));
    EXPECT_TRUE(splash.ShapedForm()->Active());
}

TEST(Splash, InstalledPictureOrTheBuiltInOne) {
    TempProgramFolder program;
    // With no GraphicRes/Splash.bmp in the program folder the built-in picture is used; once a 30
    // × 20 file is written there, that file is loaded instead.
    EXPECT_EQ(SplashPicture(program.Path()), BuiltInSplashPicture());
    WritePicture(program.File("GraphicRes/Splash.bmp"), 30, 20);
    EXPECT_EQ(SplashPicture(program.Path()).size(), QSize(30, 20));
}

TEST(ShapedForm, LeftPressOnTheCaptionColourStartsTheMove) {
    QWidget form;
    auto* control = new TdxfShapedForm(&form);
    control->SetPicture(Picture({"....", ".#o."}));
    control->SetActive(true);
    control->SetAlwaysMove(false);
    int moves = 0;
    QObject::connect(control, &TdxfShapedForm::MoveStarted, [&] { ++moves; });
    // Neither a left press on red nor a right press on black emits MoveStarted; only the left
    // press on black does.
    QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, QPoint(2, 1)); // red
    QTest::mousePress(control, Qt::RightButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_EQ(moves, 0);
    QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1)); // black
    EXPECT_EQ(moves, 1);
}

// Without a window manager's move (none here), the press drags the window itself until the release.
TEST(ShapedForm, DragsTheWindowWhereNoSystemMoveIsOffered) {
    QWidget form;
    form.resize(40, 40);
    form.move(100, 100);
    auto* control = new TdxfShapedForm(&form);
    control->SetPicture(Picture({"....", ".##.", ".##."}));
    control->SetActive(true);
    form.show();
    const QPoint start = form.pos();
    QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    // The move lies 30 right and 20 down from the press point (1, 1), so the form must follow by
    // (30, 20).
    QMouseEvent drag(QEvent::MouseMove, QPointF(31, 21), control->mapToGlobal(QPointF(31, 21)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &drag);
    EXPECT_EQ(form.pos(), start + QPoint(30, 20));
    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, QPoint(31, 21));
    // Moves after the release leave the window where it is.
    const QPoint dropped = form.pos();
    // This move still reports the left button as held, so it is the release, not the button state,
    // that ends the drag.
    QMouseEvent hover(QEvent::MouseMove, QPointF(5, 5), control->mapToGlobal(QPointF(5, 5)),
                      Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &hover);
    EXPECT_EQ(form.pos(), dropped);
}
