// The album view: its controls, keys and closing.
#include "tests/view/GraphFixture.h"
#include "view/ui/HelpWindow.h"

TEST(TGraph, ShowingStartsAtTheFrontCoverAndClosesTheWizard) {
    GraphFixture f;
    EXPECT_EQ(f.session.CurrentSpread, 0);
    // Showing the view closes the wizard exactly once, and the toolbar's hide timer starts at
    // once.
    EXPECT_EQ(f.wizardClosed, 1);
    EXPECT_TRUE(f.graph->HideTimer().isActive());
    EXPECT_EQ(f.graph->geometry().size(), QSize(800, 600));
    const QImage shot = f.graph->grab().toImage();
    // At spread 0 only the right half shows the front cover (x = 600); both points on the left
    // half (x = 10 and x = 200) stay black.
    EXPECT_EQ(shot.pixel(10, 300), QColor(Qt::black).rgb());
    EXPECT_EQ(shot.pixel(600, 300), CoverColour.rgb());
    EXPECT_EQ(shot.pixel(200, 300), QColor(Qt::black).rgb());
}

TEST(TGraph, ButtonsHaveTheirHintsAndPlaces) {
    GraphFixture f;
    struct Case {
        int number;
        const char* hint;
        QRect place;
        bool onToolbar;
    };
    // Toolbar buttons are 35 by 35 in the panel, with 10-pixel gaps between groups (105 to 115 and
    // 185 to 195). Page buttons are 30 by 30 in the lower right of the 800 by 600 view, and 11 and
    // 12 share one place.
    const Case cases[] = {
        {8, "Add pictures in album", {0, 0, 35, 35}, true},
        {5, "Add folder", {35, 0, 35, 35}, true},
        {7, "Delete all pictures", {70, 0, 35, 35}, true},
        {6, "Save as picture", {115, 0, 35, 35}, true},
        {9, "Print", {150, 0, 35, 35}, true},
        {1, "Save album", {195, 0, 35, 35}, true},
        {10, "Exit", {230, 0, 35, 35}, true},
        {3, "Next page", {770, 495, 30, 30}, false},
        {2, "Previos page", {740, 495, 30, 30}, false},
        {11, "Start slideshow", {770, 465, 30, 30}, false},
        {12, "Stop slideshouw", {770, 465, 30, 30}, false},
        {4, "To content", {740, 465, 30, 30}, false},
    };
    for (const Case& c : cases) {
        QToolButton* b = f.graph->Button(c.number);
        ASSERT_NE(b, nullptr) << c.number;
        EXPECT_EQ(b->toolTip(), QString::fromLatin1(c.hint));
        EXPECT_EQ(b->geometry(), c.place) << c.number;
        EXPECT_EQ(b->parentWidget() == f.graph->Panel(), c.onToolbar) << c.number;
        EXPECT_FALSE(b->icon().isNull());
        // Only the stop button, 12, is hidden at the start.
        EXPECT_EQ(b->isHidden(), c.number == 12);
    }
    EXPECT_EQ(f.graph->Panel()->geometry(), QRect(0, 0, 800, 35));
}

TEST(TGraph, PopupMenuHoldsEveryItemInOrder) {
    GraphFixture f;
    QStringList items;
    // Flattens the menu into strings: "-" for a separator, objectName=text for an item, and its
    // submenu in braces. One comparison then checks order, names and nesting together.
    for (QAction* a : f.graph->PopupMenu()->actions()) {
        if (a->isSeparator()) {
            items << "-";
            continue;
        }
        QString item = a->objectName() + "=" + a->text();
        if (a->menu()) {
            QStringList sub;
            for (QAction* s : a->menu()->actions())
                sub << s->objectName() + "=" + s->text();
            item += "{" + sub.join(",") + "}";
        }
        items << item;
    }
    EXPECT_EQ(items,
              QStringList({"Addtext1=Add notes:", "-", "Deletepicture1=Delete picture",
                           "Deleteallpictures1=Delete all", "Addpicture1=Add pictures",
                           "Addfolder1=Add folder", "-",
                           "SetWal1=Wallpaper{Tiled1=Tiled,Stretch1=Stretch}",
                           "Rotatepicture1=Rotate picture{N90CW1=90 CW,N90CCW1=90 CCW,N1801=180,"
                           "FlipHorizontal1=Flip Horizontal,FlipVertikal1=Flip Vertikal}",
                           "-", "Saveinpicture1=Save in picture", "Print1=Print",
                           "Savealbum1=Save album", "-", "Exit1=Exit"}));
}

TEST(TGraph, ArrowKeysTurnPagesAndKeepOneKeyDuringATurn) {
    // Four pictures in layout 2 give spreads 0 to 3.
    GraphFixture f(4, 2); // spreads 0 .. 3
    // Left on the front cover does nothing and plays no sound.
    f.Key(Qt::Key_Left);
    EXPECT_EQ(f.session.CurrentSpread, 0);
    EXPECT_EQ(f.turnSounds, 0);
    // CurrentSpread already reads 1 while the first turn runs. The two further presses during it
    // leave only one kept key.
    f.Key(Qt::Key_Right);
    f.Key(Qt::Key_Right); // kept until the running turn ends
    f.Key(Qt::Key_Right); // one key at most is kept
    EXPECT_EQ(f.session.CurrentSpread, 1);
    EXPECT_EQ(f.turnSounds, 1);
    EXPECT_TRUE(f.graph->Book().TurnTimer().isActive());
    // Finishing the turn starts the kept one toward spread 2. The next finish starts nothing more.
    f.FinishTurn();
    EXPECT_EQ(f.session.CurrentSpread, 2);
    EXPECT_EQ(f.turnSounds, 2);
    f.FinishTurn();
    EXPECT_FALSE(f.graph->Book().Turning());
    EXPECT_EQ(f.session.CurrentSpread, 2);
    f.Goto(3);
    // On the last spread Right is ignored, while Left turns back and plays the third sound.
    f.Key(Qt::Key_Right);
    EXPECT_EQ(f.session.CurrentSpread, 3);
    f.Key(Qt::Key_Left);
    EXPECT_EQ(f.session.CurrentSpread, 2);
    EXPECT_EQ(f.turnSounds, 3);
}

TEST(TGraph, BrowsingKeysAndTheWheel) {
    struct Case {
        std::function<void(GraphFixture&)> input;
        const char* what;
        int from;
        int to;
        int sounds;
    };
    auto key = [](Qt::Key k) { return [k](GraphFixture& f) { f.Key(k); }; };
    auto wheel = [](int delta) { return [delta](GraphFixture& f) { f.Wheel(delta); }; };
    // 12 pictures in layout 2: spreads 0 .. 5.
    const Case cases[] = {
        {key(Qt::Key_PageDown), "PageDown", 2, 3, 1},
        {key(Qt::Key_Space), "Space", 2, 3, 1},
        {key(Qt::Key_PageUp), "PageUp", 2, 1, 1},
        {key(Qt::Key_Backspace), "Backspace", 2, 1, 1},
        {key(Qt::Key_Home), "Home far", 3, 0, 0},
        {key(Qt::Key_Home), "Home near", 1, 0, 1},
        {key(Qt::Key_End), "End far", 1, 5, 0},
        {key(Qt::Key_End), "End near", 4, 5, 1},
        {wheel(-120), "wheel down", 2, 3, 1},
        {wheel(120), "wheel up", 2, 1, 1},
        {wheel(-60), "half a notch", 2, 2, 0},
        {[](GraphFixture& f) {
             for (int n = 0; n < 4; ++n) // a touchpad's small steps add up
                 f.Wheel(-30);
         },
         "four quarter notches", 2, 3, 1},
    };
    // The Home and End cases show that a jump of more than one spread plays no turn sound, while a
    // jump to the neighbouring spread turns with one. Four wheel deltas of -30 add up to one -120
    // notch, while a single -60 does not turn.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GraphFixture f(12, 2);
        f.Goto(c.from);
        c.input(f);
        EXPECT_EQ(f.session.CurrentSpread, c.to);
        EXPECT_EQ(f.turnSounds, c.sounds);
        f.FinishTurn();
    }
}

TEST(TGraph, KeysNeedTheirExactModifiers) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        int spread;      // after the key, from spread 1
        int saveDialogs; // save dialogs opened
        int messages;
        int helps;
    };
    const Case cases[] = {
        {Qt::Key_Right, Qt::NoModifier, 2, 0, 0, 0},
        {Qt::Key_Right, Qt::ShiftModifier, 1, 0, 0, 0},
        {Qt::Key_Left, Qt::ControlModifier, 1, 0, 0, 0},
        {Qt::Key_S, Qt::ControlModifier, 1, 1, 0, 0},
        {Qt::Key_S, Qt::ControlModifier | Qt::AltModifier, 1, 0, 0, 0},
        {Qt::Key_S, Qt::NoModifier, 1, 0, 0, 0},
        {Qt::Key_Escape, Qt::NoModifier, 1, 0, 1, 0},
        {Qt::Key_Escape, Qt::ShiftModifier, 1, 0, 0, 0},
        {Qt::Key_F1, Qt::NoModifier, 1, 0, 0, 1},
        {Qt::Key_F1, Qt::ControlModifier, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.mods.toInt());
        GraphFixture f;
        // The queued No keeps the view open after the Esc case, so the visibility check at the end
        // holds for every case.
        f.dialogs.MessageAnswers.enqueue(MessageResult::No);
        f.Goto(1);
        // Only a key with exactly its own modifiers acts: Shift+Right, Ctrl+Alt+S, Shift+Esc and
        // Ctrl+F1 change nothing.
        f.Key(c.key, c.mods);
        EXPECT_EQ(f.session.CurrentSpread, c.spread);
        EXPECT_EQ(f.dialogs.FileDialogs.size(), c.saveDialogs);
        EXPECT_EQ(f.dialogs.Messages.size(), c.messages);
        EXPECT_EQ(f.graph->Help()->isVisible() ? 1 : 0, c.helps);
        EXPECT_TRUE(f.graph->isVisible());
    }
    // The help stands over the full-screen view, in the program's own window: a browser started
    // for it would open behind the view.
    GraphFixture f;
    // Writes the help page so that F1 has a file to show inside the view.
    WriteBytes(f.folder.File("Help/Special thnx.htm"),
               "<html><body><p>Thanks to all</p></body></html>");
    f.Key(Qt::Key_F1);
    // No outside program is opened for the help.
    EXPECT_TRUE(f.opened.isEmpty());
    ASSERT_TRUE(f.graph->Help()->isVisible());
    EXPECT_EQ(f.graph->Help()->Page(), f.folder.Path() + "Help/Special thnx.htm");
    EXPECT_EQ(f.graph->Help()->Text(), "Thanks to all");
    EXPECT_EQ(f.graph->Help()->parentWidget(), f.graph.get());
    // Esc pressed in the help window closes only the help.
    QTest::keyClick(f.graph->Help(), Qt::Key_Escape);
    EXPECT_FALSE(f.graph->Help()->isVisible());
}

TEST(TGraph, EscAsksOnlyWhileTheAlbumIsUnsaved) {
    {
        GraphFixture f;
        // With the album saved, Esc closes without asking. Closing also empties the album and
        // clears AlbumSaved.
        f.session.AlbumSaved = true;
        f.Key(Qt::Key_Escape);
        EXPECT_TRUE(f.dialogs.Messages.isEmpty());
        EXPECT_FALSE(f.graph->isVisible());
        EXPECT_EQ(f.session.Album.Count, 0); // closing empties the album
        EXPECT_FALSE(f.session.AlbumSaved);
    }
    {
        GraphFixture f;
        // With the album unsaved, No keeps the view and its six pictures. Exit with Yes then
        // closes the view.
        f.dialogs.MessageAnswers.enqueue(MessageResult::No);
        f.Key(Qt::Key_Escape);
        ASSERT_EQ(f.dialogs.Messages.size(), 1);
        EXPECT_EQ(f.dialogs.Messages[0].Text, "Are you sure want to quit without saving?");
        EXPECT_EQ(f.dialogs.Messages[0].Buttons, MessageButtons::YesNoDefaultNo);
        EXPECT_TRUE(f.graph->isVisible());
        EXPECT_EQ(f.session.Album.Count, 6);
        f.dialogs.MessageAnswers.enqueue(MessageResult::Yes);
        f.graph->Button(10)->click();
        EXPECT_FALSE(f.graph->isVisible());
        EXPECT_EQ(f.session.Album.Count, 0);
    }
}

// Every way out of the view guards an unsaved album the same way.
TEST(TGraph, EveryWayOfClosingAsksWhileTheAlbumIsUnsaved) {
    const struct {
        const char* way;
        std::function<void(GraphFixture&)> close;
    } ways[] = {
        {"Exit button", [](GraphFixture& f) { f.graph->Button(10)->click(); }},
        {"menu",
         [](GraphFixture& f) {
             for (QAction* a : f.graph->PopupMenu()->actions())
                 if (a->objectName() == "Exit1")
                     a->trigger();
         }},
        {"Esc", [](GraphFixture& f) { f.Key(Qt::Key_Escape); }},
        {"window manager",
         [](GraphFixture& f) {
             // What the platform delivers for WM_DELETE_WINDOW (Alt+F4, the title bar's close).
             QCloseEvent event;
             // The close event goes to the QWindow handle, not the widget, which is the path the
             // platform's close takes. This is why the loop asserts that the handle exists.
             QCoreApplication::sendEvent(f.graph->windowHandle(), &event);
         }},
        {"end of the session", [](GraphFixture& f) { f.graph->EndSession(); }},
    };
    for (const auto& w : ways) {
        GraphFixture f;
        ASSERT_NE(f.graph->windowHandle(), nullptr);
        f.dialogs.MessageAnswers.enqueue(MessageResult::No);
        w.close(f);
        ASSERT_EQ(f.dialogs.Messages.size(), 1) << w.way;
        EXPECT_EQ(f.dialogs.Messages[0].Text, "Are you sure want to quit without saving?");
        EXPECT_TRUE(f.graph->isVisible()) << w.way;
        EXPECT_EQ(f.session.Album.Count, 6) << w.way;
        f.dialogs.MessageAnswers.enqueue(MessageResult::Yes);
        w.close(f);
        // The second close asks once more, bringing the total to two messages. A question asked
        // twice for one close would make it three.
        EXPECT_EQ(f.dialogs.Messages.size(), 2) << w.way; // asked once more, not twice
        EXPECT_FALSE(f.graph->isVisible()) << w.way;
        EXPECT_EQ(f.session.Album.Count, 0) << w.way;
    }
    for (const auto& w : ways) {
        GraphFixture f;
        // With the album saved, every way closes the view without any question.
        f.session.AlbumSaved = true;
        w.close(f);
        EXPECT_TRUE(f.dialogs.Messages.isEmpty()) << w.way;
        EXPECT_FALSE(f.graph->isVisible()) << w.way;
    }
}
