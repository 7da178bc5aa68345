#include "app/ui/LaterStartAlbums.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The program as the requests see it, each state set by the test.
struct ProgramState {
    bool started = true;
    bool modal = false;
    bool viewOpen = false;
    bool userKeepsView = false;
    QString shown; // the album the view shows
    int leaveAsked = 0;
    QStringList opened;

    LaterStartAlbums::Hooks Hooks() {
        return {[this] { return started; },
                [this] { return modal; },
                [this] { return viewOpen; },
                [this](const QString& album) { return album == shown; },
                [this] {
                    ++leaveAsked;
                    viewOpen = userKeepsView;
                    return !userKeepsView;
                },
                [this](const QString& album) { opened << album; }};
    }
};

} // namespace

// An album a later start passes on opens once the program can: after the splash, after a modal
// dialog, after the album view on another album was left; kept views drop the request.
TEST(LaterStartAlbums, AnAlbumOpensOnceTheProgramCan) {
    ProgramState state;
    LaterStartAlbums albums(state.Hooks());

    state.started = false; // the splash is up
    albums.Take("/a.kpa");
    albums.TryNow();
    EXPECT_TRUE(state.opened.isEmpty());
    state.started = true;
    state.modal = true; // the wizard is open
    albums.TryNow();
    EXPECT_TRUE(state.opened.isEmpty());
    state.modal = false;
    albums.TryNow();
    EXPECT_EQ(state.opened, QStringList{"/a.kpa"});
    EXPECT_TRUE(albums.Waiting().isEmpty());

    // Over the album view: it is left first (its exit question), then the album opens.
    state.viewOpen = true;
    albums.Take("/b.kpa");
    albums.TryNow();
    EXPECT_EQ(state.leaveAsked, 1);
    EXPECT_EQ(state.opened, QStringList{"/a.kpa"});
    albums.TryNow();
    EXPECT_EQ(state.opened, QStringList({"/a.kpa", "/b.kpa"}));

    // The user keeps the view: nothing opens, and nothing is asked again.
    state.viewOpen = true;
    state.userKeepsView = true;
    albums.Take("/c.kpa");
    albums.TryNow();
    albums.TryNow();
    EXPECT_EQ(state.leaveAsked, 2);
    EXPECT_EQ(state.opened.size(), 2);
    EXPECT_TRUE(albums.Waiting().isEmpty());

    // The album shown is only brought to the front: nothing is asked, nothing opened again.
    state.userKeepsView = false;
    state.shown = "/b.kpa";
    albums.Take("/b.kpa");
    albums.TryNow();
    EXPECT_EQ(state.leaveAsked, 2);
    EXPECT_EQ(state.opened.size(), 2);

    // A newer request replaces one still waiting; an empty one is no request.
    state.viewOpen = false;
    state.modal = true;
    albums.Take("/d.kpa");
    albums.Take("/e.kpa");
    albums.Take("");
    state.modal = false;
    albums.TryNow();
    EXPECT_EQ(state.opened.last(), "/e.kpa");
    EXPECT_EQ(state.opened.size(), 3);
}
