#pragma once

#include <QByteArray>
#include <functional>

// Whether a window system can be reached before any window is made: Qt aborts the program when
// its platform plugin finds no display, so the start checks first and says so itself. A Wayland
// compositor (WAYLAND_DISPLAY) or a local X server (DISPLAY ":N") counts when its socket takes a
// connection; a remote X display, or a platform named in QT_QPA_PLATFORM, is taken on trust.
// environment: a variable's value (empty when unset).
[[nodiscard]] bool DisplayReachable(const std::function<QByteArray(const char*)>& environment);
[[nodiscard]] bool DisplayReachable();

// The message for a start that finds none.
inline constexpr char NoDisplayMessage[] =
    "krel-album: no display: set DISPLAY (X11) or WAYLAND_DISPLAY (Wayland) to a running "
    "desktop, or use a command that needs none (see krel-album --help)\n";
