/*
 * Builds a shown album view over an 800 x 600 screen, with the context pointing at the fixture's
 * dialogs, session and sound flags. Opened documents, wizard closes and page-turn sounds are
 * counted rather than acted on. Helpers send keys, clicks, moves and wheel steps to the view, jump
 * straight to a spread, run a turn to its end and find where a frame's centre falls on the screen.
 */
#pragma once

#include "platform/SoundThread.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/view/BookFixture.h"
#include "view/ui/TGraph.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFile>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <functional>
#include <gtest/gtest.h>

// An album view over an 800 x 600 desktop (pages 333 x 499) with a scripted dialog service.
struct GraphFixture {
    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    AlbumSession session;
    SoundFlags sounds;
    AppContext context;
    QStringList opened;
    int wizardClosed = 0;
    int turnSounds = 0;
    // Declared last, so the view is destroyed before the context and session it was built with.
    std::unique_ptr<TGraph> graph;

    explicit GraphFixture(int count = 6, int orientation = 2) {
        context.ProgramFolder = folder.Path();
        context.Dialogs = &dialogs;
        context.Session = &session;
        context.Sounds = &sounds;
        context.OpenDocument = [this](const QString& path) { opened << path; };
        context.CloseWizard = [this] { ++wizardClosed; };
        graph = std::make_unique<TGraph>(context, QSize(800, 600));
        FillAlbum(session, count, orientation);
        // Set after FillAlbum and construction, so turn sounds are counted for everything that
        // follows.
        graph->Book().TurnSound = [this] { ++turnSounds; };
        graph->show();
    }
    ~GraphFixture() { graph->hide(); }

    void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(graph.get(), static_cast<Qt::Key>(key), mods);
    }
    void Click(Qt::MouseButton button, QPoint p) { QTest::mouseClick(graph.get(), button, {}, p); }
    void Move(QPoint p) { QTest::mouseMove(graph.get(), p); }
    void Wheel(int delta) {
        // A vertical step at the view's centre, with no buttons or modifiers held.
        QWheelEvent e(QPointF(400, 300), QPointF(400, 300), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(graph.get(), &e);
    }
    void Goto(int spread) {
        session.CurrentSpread = spread;
        // Sets the spread directly and redraws, with no turn animation.
        graph->Book().Redraw();
    }
    void FinishTurn() {
        // Ticks until the turn ends, capped at 100 so a turn that never finishes cannot hang a
        // test.
        for (int n = 0; graph->Book().Turning() && n < 100; ++n)
            graph->Book().Tick();
    }
    QPoint FrameCentre(const TRect& frame, bool right) {
        const TRect s =
            OnScreen(frame, right ? session.Album.RightPageRect : session.Album.LeftPageRect);
        // The centre of the frame after OnScreen has mapped it through the chosen page's
        // rectangle, using integer halves.
        return {(s.Left + s.Right) / 2, (s.Top + s.Bottom) / 2};
    }
    void WriteSettings(const QByteArray& bytes) { WriteBytes(folder.File("Res.ini"), bytes); }
};
