#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

// How a later start reaches the running copy: a local socket beside the single-instance marker.
// The later start asks the running copy to bring its window to the front, passing the token its
// desktop gave it for that (XDG_ACTIVATION_TOKEN, DESKTOP_STARTUP_ID) and the album it was asked
// to open, if any, then ends.
class InstanceChannel : public QObject {
    Q_OBJECT
public:
    // Listens at path. Only the holder of the marker calls this, so a socket file found there
    // was left by a copy that has ended and is replaced.
    bool Listen(const QString& path);

    // Asks the copy listening at path to come to the front (and to open album, an absolute path,
    // when one is given), waiting at most waitMs for it to take the request; false when nobody
    // listens.
    static bool AskToRaise(const QString& path, int waitMs, const QByteArray& activationToken = {},
                           const QString& album = {});

signals:
    void RaiseRequested(const QByteArray& activationToken, const QString& album);

private:
    void TakeConnections();

    QLocalServer server_;
};
