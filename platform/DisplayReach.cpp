#include "platform/DisplayReach.h"

#include <QRegularExpression>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool Connects(const QByteArray& socketPath) {
    sockaddr_un address{};
    if (socketPath.isEmpty() || socketPath.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // An abstract socket (a name starting with a zero byte) is as long as its name exactly.
    const bool abstract = socketPath.startsWith('\0');
    const auto length =
        socklen_t(offsetof(sockaddr_un, sun_path) + size_t(socketPath.size()) + (abstract ? 0 : 1));
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    ::close(fd);
    return connected;
}

bool WaylandReachable(const QByteArray& display, const QByteArray& runtimeDir) {
    if (display.isEmpty())
        return false;
    return Connects(display.startsWith('/') ? display : runtimeDir + '/' + display);
}

bool X11Reachable(const QByteArray& display) {
    static const QRegularExpression local(QStringLiteral("^(unix)?:(\\d+)(\\.\\d+)?$"));
    if (display.isEmpty())
        return false;
    const QRegularExpressionMatch m = local.match(QString::fromLocal8Bit(display));
    if (!m.hasMatch())
        return true; // a remote display (host:N, a launchd socket ...): Qt will see
    const QByteArray number = m.captured(2).toLatin1();
    // Linux X servers also listen on an abstract socket of the same name.
    return Connects("/tmp/.X11-unix/X" + number) ||
           Connects(QByteArray(1, '\0') + "/tmp/.X11-unix/X" + number);
}

} // namespace

bool DisplayReachable(const std::function<QByteArray(const char*)>& environment) {
    if (!environment("QT_QPA_PLATFORM").isEmpty())
        return true;
    return WaylandReachable(environment("WAYLAND_DISPLAY"), environment("XDG_RUNTIME_DIR")) ||
           X11Reachable(environment("DISPLAY"));
}

bool DisplayReachable() {
    return DisplayReachable([](const char* name) { return qgetenv(name); });
}
