#include "platform/DisplayReach.h"

#include <QHash>
#include <QLocalServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A start finds a display only where a window system listens: a Wayland socket that takes a
// connection, a local X server's socket, a remote X display or a platform named outright.
TEST(DisplayReach, OnlyADisplayThatListensCounts) {
    QTemporaryDir runtime;
    QLocalServer compositor;
    ASSERT_TRUE(compositor.listen(runtime.filePath("wayland-7")));
    const QByteArray dir = QFile::encodeName(runtime.path());
    const struct {
        const char* what;
        QHash<QByteArray, QByteArray> env;
        bool reachable;
    } cases[] = {
        {"nothing set", {}, false},
        {"a listening compositor",
         {{"WAYLAND_DISPLAY", "wayland-7"}, {"XDG_RUNTIME_DIR", dir}},
         true},
        {"its socket by path", {{"WAYLAND_DISPLAY", dir + "/wayland-7"}}, true},
        {"a compositor that is gone",
         {{"WAYLAND_DISPLAY", "wayland-8"}, {"XDG_RUNTIME_DIR", dir}},
         false},
        {"no local X server 4711", {{"DISPLAY", ":4711.0"}}, false},
        {"a remote X display", {{"DISPLAY", "photos.example:0"}}, true},
        {"a platform named", {{"QT_QPA_PLATFORM", "offscreen"}}, true},
    };
    for (const auto& c : cases) {
        const auto env = [&](const char* name) { return c.env.value(name); };
        EXPECT_EQ(DisplayReachable(env), c.reachable) << c.what;
    }
}
