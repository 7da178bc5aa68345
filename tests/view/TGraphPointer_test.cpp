// The album view: the mouse, hints, the toolbar, the slideshow and saving.
#include "tests/view/GraphFixture.h"

// Clicking a cell of the contents page jumps straight to that entry's spread. Entry 5 of eight
// pictures in layout 1 is expected on spread 4, with no turn sound and no turn running.
TEST(TGraph, ContentsClickJumpsToThePictureSSpread) {
    GraphFixture f(8, 1);
    f.Goto(1);
    const TRect cell = f.session.Album.Index[5].CellRect;
    f.Click(Qt::LeftButton, f.FrameCentre(cell, false));
    EXPECT_EQ(f.session.CurrentSpread, 4);
    EXPECT_EQ(f.turnSounds, 0);
    EXPECT_FALSE(f.graph->Book().Turning());
}

TEST(TGraph, RightClickOnAPictureOpensTheMenuThere) {
    GraphFixture f(5, 2);
    TAlbum& a = f.session.Album;
    // RightFrame1 is empty on this spread, so a right-click there must not open the menu. A
    // right-click on LeftFrame1 opens it and selects picture 4.
    f.Goto(3); // only entry 4, in LeftFrame1
    f.Click(Qt::RightButton, f.FrameCentre(a.RightFrame1, true));
    EXPECT_FALSE(f.graph->PopupMenu()->isVisible());
    f.Click(Qt::RightButton, f.FrameCentre(a.LeftFrame1, false));
    EXPECT_TRUE(f.graph->PopupMenu()->isVisible());
    EXPECT_EQ(f.session.SelectedFoto, 4);
    // The menu is closed before the loop so that each visibility check starts from a hidden menu.
    f.graph->PopupMenu()->hide();
    for (int spread : {0, 1, 4}) { // covers and contents: no menu
        f.Goto(spread);
        f.Click(Qt::RightButton, f.FrameCentre(a.LeftFrame1, false));
        EXPECT_FALSE(f.graph->PopupMenu()->isVisible()) << spread;
    }
}

TEST(TGraph, PointingAtAPictureHintsItsFileName) {
    GraphFixture f(5, 2);
    f.Goto(2);
    // Hovering a frame both selects its picture and sets the widget tooltip to that picture's
    // path.
    f.Move(f.FrameCentre(f.session.Album.RightFrame2, true));
    EXPECT_EQ(f.session.SelectedFoto, 3);
    EXPECT_EQ(f.graph->toolTip(), "/pictures/p3.jpg");
    // The page margin clears the hint but keeps the selection at 3, so the selection stays on the
    // last picture pointed at.
    f.Move(QPoint(5, 300));
    EXPECT_EQ(f.graph->toolTip(), QString());
    EXPECT_EQ(f.session.SelectedFoto, 3);
}

TEST(TGraph, HintGoesWhenThePointerLeavesThePicture) {
    GraphFixture f(5, 2);
    f.Goto(2);
    const QPoint inside = f.FrameCentre(f.session.Album.RightFrame2, true);
    // A QHelpEvent of type ToolTip is sent directly, as the platform would after the pointer
    // rests, so the hint appears without waiting for the tooltip delay.
    auto askHint = [&](QPoint p) {
        QHelpEvent help(QEvent::ToolTip, p, f.graph->mapToGlobal(p));
        QApplication::sendEvent(f.graph.get(), &help);
    };
    // Each case pairs a trace label with one way of leaving the picture. Every case starts from
    // the same shown hint.
    struct Case {
        const char* what;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"to the page margin", [&] { f.Move(QPoint(5, 300)); }},
        {"to another picture", [&] { f.Move(f.FrameCentre(f.session.Album.RightFrame1, true)); }},
        {"out of the window",
         [&] {
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(f.graph.get(), &leave);
         }},
    };
    // A hidden hint fades for a moment, as every hint of the platform does.
    auto hintGone = [] {
        // Polls for up to 5 s in 20 ms waits so QToolTip's fade-out can finish. It returns false
        // if the hint is still visible when the deadline expires.
        QDeadlineTimer patience(5000);
        while (QToolTip::isVisible() && !patience.hasExpired())
            QTest::qWait(20);
        return !QToolTip::isVisible();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.Move(inside);
        askHint(inside);
        // ASSERT rather than EXPECT, because checking that the hint goes is meaningless if it
        // never appeared.
        ASSERT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), "/pictures/p3.jpg");
        c.leave();
        EXPECT_TRUE(hintGone());
    }
    // Over no picture there is no hint at all.
    askHint(QPoint(5, 300));
    // Point (5, 300) is on the page margin, so asking there must leave no hint visible.
    EXPECT_TRUE(hintGone());
}

TEST(TGraph, HoveredButtonsKeepTheirGlyphsVisible) {
    GraphFixture f;
    for (int number : {2, 3, 4, 11, 10}) {
        SCOPED_TRACE(number);
        QToolButton* b = f.graph->Button(number);
        const QImage plain = b->grab().toImage();
        // Setting WA_UnderMouse makes grab() paint the hover look without moving a real pointer.
        // It is cleared at once so the next button's plain grab is unaffected.
        b->setAttribute(Qt::WA_UnderMouse, true);
        const QImage hovered = b->grab().toImage();
        b->setAttribute(Qt::WA_UnderMouse, false);
        // The hover is seen: the square behind the glyph lights up a little.
        const QPoint corner(2, 2);
        // Pixel (2, 2) is taken as part of the square behind the glyph, so it must differ between
        // the plain and hovered images.
        EXPECT_NE(hovered.pixel(corner), plain.pixel(corner));
        // The glyph's brightest pixel still stands well above the hover square.
        int brightest = 0;
        // Scans every pixel for the highest gray level, which is taken as the glyph's brightest
        // point.
        for (int y = 0; y < hovered.height(); ++y)
            for (int x = 0; x < hovered.width(); ++x)
                brightest = std::max(brightest, qGray(hovered.pixel(x, y)));
        // On qGray's 0 to 255 scale the glyph must stand more than 100 levels above the hover
        // square.
        EXPECT_GT(brightest - qGray(hovered.pixel(corner)), 100);
    }
}

TEST(TGraph, ToolbarSlidesAwayAndComesBack) {
    GraphFixture f;
    QPoint cursor(400, 300);
    // CursorPos is replaced by a lambda reading the local cursor, so the timer steps see a
    // position the test controls. It starts at (400, 300), outside the top band.
    f.graph->CursorPos = [&cursor] { return cursor; };
    QWidget* panel = f.graph->Panel();
    // 35 steps of a pixel every 50 ms: about 1.75 s after showing.
    for (int n = 0; n < 35; ++n)
        f.graph->Timer3Timer();
    // Timer3Timer is called directly instead of waiting. After 35 one-pixel steps the 35-pixel
    // panel sits at -35, fully hidden, yet the hide timer is still active.
    EXPECT_EQ(panel->y(), -35);
    EXPECT_TRUE(f.graph->HideTimer().isActive());
    f.graph->Timer3Timer();
    // The step after the panel is fully hidden stops the hide timer.
    EXPECT_FALSE(f.graph->HideTimer().isActive());
    // The mouse at the top brings it back at once.
    f.Move(QPoint(400, 20));
    // A pointer at y = 20 shows the panel at once, with no sliding.
    EXPECT_EQ(panel->y(), 0);
    EXPECT_TRUE(f.graph->PanelShown());
    // Leaving it starts the delay; a second move does not restart it.
    f.Move(QPoint(400, 300));
    EXPECT_TRUE(f.graph->DelayTimer().isActive());
    // The remaining time is sampled so the next move can be checked not to restart the delay: it
    // must not grow.
    const int remaining = f.graph->DelayTimer().remainingTime();
    f.Move(QPoint(400, 310));
    EXPECT_LE(f.graph->DelayTimer().remainingTime(), remaining);
    // Calling Timer4Timer stands in for the delay expiring. It clears PanelShown, stops the delay
    // and starts the hide timer, whose first step puts the panel at -1.
    f.graph->Timer4Timer();
    EXPECT_FALSE(f.graph->PanelShown());
    EXPECT_FALSE(f.graph->DelayTimer().isActive());
    EXPECT_TRUE(f.graph->HideTimer().isActive());
    f.graph->Timer3Timer();
    EXPECT_EQ(panel->y(), -1);
    // A cursor in the top band while hiding puts it back.
    cursor = QPoint(400, 10);
    // With the cursor at y = 10, in the top band, the next hide step puts the panel back at 0
    // instead of moving it up.
    f.graph->Timer3Timer();
    EXPECT_EQ(panel->y(), 0);
}

TEST(TGraph, SlideshowReadsResIniAtEveryStart) {
    GraphFixture f;
    // The test expects the third line, 7, to give a 7000 ms interval and the second line, 1, to
    // make SlideForward false. The file is read again at each start, so the second write with 0
    // gives a forward show.
    f.WriteSettings("1\r\n1\r\n7\r\n-\r\n1205x1795 - 10x15\r\n");
    f.graph->Button(11)->click();
    EXPECT_TRUE(f.graph->Show().Running());
    EXPECT_FALSE(f.graph->Show().SlideForward());
    EXPECT_EQ(f.graph->Show().Timer().interval(), 7000);
    // Start (11) and stop (12) swap visibility whenever the show starts or stops.
    EXPECT_TRUE(f.graph->Button(11)->isHidden());
    EXPECT_FALSE(f.graph->Button(12)->isHidden());
    f.graph->Button(12)->click();
    EXPECT_FALSE(f.graph->Show().Running());
    EXPECT_FALSE(f.graph->Button(11)->isHidden());
    EXPECT_TRUE(f.graph->Button(12)->isHidden());
    f.WriteSettings("1\r\n0\r\n5\r\n");
    f.graph->Button(11)->click();
    EXPECT_TRUE(f.graph->Show().SlideForward());
    EXPECT_TRUE(f.dialogs.Messages.isEmpty());
}

TEST(TGraph, SlideshowDoesNotStartOnBadSettings) {
    // A null entry means no settings file is written at all, and "abc" gives a non-numeric
    // interval. Either one must leave the show stopped and the start button visible, with exactly
    // one error message.
    for (const char* bytes : {static_cast<const char*>(nullptr), "1\r\n0\r\nabc\r\n"}) {
        GraphFixture f;
        if (bytes)
            f.WriteSettings(bytes);
        f.graph->Button(11)->click();
        EXPECT_FALSE(f.graph->Show().Running());
        EXPECT_FALSE(f.graph->Button(11)->isHidden());
        ASSERT_EQ(f.dialogs.Messages.size(), 1);
        EXPECT_EQ(f.dialogs.Messages[0].Kind, MessageKind::Error);
    }
}

TEST(TGraph, SlideshowWaitsUnderTheExitQuestion) {
    for (MessageResult answer : {MessageResult::No, MessageResult::Yes}) {
        SCOPED_TRACE(int(answer));
        GraphFixture f;
        f.WriteSettings("1\r\n0\r\n1\r\n");
        f.Goto(1);
        f.graph->Button(11)->click();
        ASSERT_TRUE(f.graph->Show().Timer().isActive());
        bool asked = false;
        // OnMessage runs while the question is up, so it sees that moment's state. The show is
        // held with its timer stopped, and a Slide() called by hand neither changes the spread nor
        // starts a turn.
        f.dialogs.OnMessage = [&](const ShownMessage&) {
            asked = true;
            EXPECT_TRUE(f.graph->Show().Held());
            EXPECT_FALSE(f.graph->Show().Timer().isActive());
            f.graph->Show().Slide(); // a slide falling due under the question turns nothing
            EXPECT_EQ(f.session.CurrentSpread, 1);
            EXPECT_FALSE(f.graph->Book().Turning());
        };
        f.dialogs.MessageAnswers.enqueue(answer);
        // The fixture's album is unsaved, so Esc asks the exit question that the queued answer
        // replies to.
        f.Key(Qt::Key_Escape);
        ASSERT_TRUE(asked);
        EXPECT_FALSE(f.graph->Show().Held());
        // No keeps the view and the show goes on; Yes closes the view and the show with it.
        EXPECT_EQ(f.graph->isVisible(), answer == MessageResult::No);
        EXPECT_EQ(f.graph->Show().Running(), answer == MessageResult::No);
        EXPECT_EQ(f.graph->Show().Timer().isActive(), answer == MessageResult::No);
    }
}

TEST(TGraph, SlideshowWaitsUnderDialogsAndMenusOfTheView) {
    GraphFixture f;
    f.WriteSettings("1\r\n0\r\n1\r\n");
    f.graph->Button(11)->click();
    QDialog dialog(f.graph.get());
    // A child dialog of the view stops the slide timer while it is shown.
    dialog.show();
    EXPECT_FALSE(f.graph->Show().Timer().isActive());
    // The menu pops up while the dialog is still shown. Hiding only the dialog must not resume the
    // show; the timer restarts only when the last cover, the menu, is hidden.
    f.graph->PopupMenu()->popup(QPoint(100, 100)); // two covers at once
    dialog.hide();
    EXPECT_FALSE(f.graph->Show().Timer().isActive());
    f.graph->PopupMenu()->hide();
    EXPECT_TRUE(f.graph->Show().Timer().isActive());
    {
        // A dialog destroyed while shown must release its hold just as hiding does, otherwise the
        // timer would stay stopped.
        QDialog gone(f.graph.get());
        gone.show();
        EXPECT_FALSE(f.graph->Show().Timer().isActive());
    } // destroyed while shown
    EXPECT_TRUE(f.graph->Show().Timer().isActive());
    EXPECT_TRUE(f.graph->Show().Running());
}

TEST(TGraph, ClosingStopsTheSlideshowAndTheTurn) {
    GraphFixture f;
    f.WriteSettings("1\r\n0\r\n1\r\n");
    f.graph->Button(11)->click();
    // Right starts a page turn, so the view closes in the middle of it.
    f.Key(Qt::Key_Right);
    // Marking the album saved lets Exit close without a question. Closing must then stop the
    // slide, turn and hide timers.
    f.session.AlbumSaved = true;
    f.graph->Button(10)->click();
    EXPECT_FALSE(f.graph->Show().Timer().isActive());
    EXPECT_FALSE(f.graph->Book().TurnTimer().isActive());
    EXPECT_FALSE(f.graph->HideTimer().isActive());
}

TEST(TGraph, SaveAlbumWritesTheChosenFile) {
    GraphFixture f;
    // The target has no extension. The test expects ".kpa" to be appended to the file, while the
    // message names only the base name.
    const QString target = f.folder.File("albums/holiday");
    f.dialogs.FileAnswers.enqueue(target);
    f.graph->Button(1)->click();
    EXPECT_TRUE(QFile::exists(target + ".kpa"));
    EXPECT_TRUE(f.session.AlbumSaved);
    EXPECT_EQ(f.dialogs.Texts(), QStringList({"File: holiday save successfully"}));
}

// The album of a load that left out missing pictures is rewritten without them only once the
// user agrees; the question waits until the view is on the screen, so the box stands over it.
TEST(TGraph, ShowingAsksBeforeRewritingAnAlbumThatLostPictures) {
    const struct {
        MessageResult answer;
        bool written;
    } cases[] = {{MessageResult::No, false}, {MessageResult::Yes, true}};
    for (const auto& c : cases) {
        GraphFixture f;
        // The view is hidden first so that the following show() performs the check for lost
        // pictures.
        f.graph->hide();
        const QString path = f.folder.File("lost.kpa");
        f.session.PendingResavePath = path;
        f.session.MissingFotos = {{"/gone/a.jpg", "note", 0}};
        f.dialogs.MessageAnswers << c.answer;
        f.graph->show();
        // The question is posted to run once the view is on screen, so events must be processed
        // before the file and message checks.
        QCoreApplication::processEvents();
        EXPECT_EQ(QFile::exists(path), c.written);
        EXPECT_EQ(f.session.AlbumSaved, c.written);
        QStringList expected{
            "1 picture of this album was not found:\n/gone/a.jpg\n\nRemove it from the album "
            "file?"};
        if (c.written)
            expected << "File: lost.kpa save successfully";
        // With No, only the question is shown. With Yes, the save message follows it.
        EXPECT_EQ(f.dialogs.Texts(), expected);
    }
}

// Pictures the load could not read are named once, in one message, when the view is up.
TEST(TGraph, ShowingReportsUnreadablePicturesOnce) {
    GraphFixture f;
    f.graph->hide();
    // Messages left over from setting up the fixture are cleared so the count below is exact.
    f.dialogs.Messages.clear();
    f.session.UnreadablePictures = {"Cannot load /p/a.jpg: not a JPEG picture",
                                    "Cannot load /p/b.bmp: not a BMP picture"};
    f.graph->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(f.dialogs.Messages.size(), 1);
    EXPECT_EQ(f.dialogs.Messages[0].Kind, MessageKind::Error);
    EXPECT_EQ(f.dialogs.Messages[0].Text,
              "2 pictures of this album cannot be read; their frames stay empty:\n"
              "Cannot load /p/a.jpg: not a JPEG picture\nCannot load /p/b.bmp: not a BMP picture");
    // Moving to another spread and processing events again must not repeat the report.
    f.Goto(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.dialogs.Messages.size(), 1);
}
