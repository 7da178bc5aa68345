/*
 * Serves as the meeting point between a running copy and a later start. The later start calls
 * AskToRaise, which writes one text line to the local socket and leaves without waiting for a
 * reply. On the running side, Listen opens the server and hooks TakeConnections to it. Each
 * accepted socket then waits for a full line, disconnects, and turns a well-formed "raise" line
 * into a RaiseRequested signal carrying the decoded token and album path.
 */
#include "platform/ui/InstanceChannel.h"

#include "platform/FileNames.h"

#include <QLocalSocket>

namespace {

// One line: "raise", then the token and the album's path bytes, each in base 64 ("-" for none).
const QByteArray RaiseWord = QByteArrayLiteral("raise");
// A line still unfinished past this many bytes drops the connection, and readLine never takes more
// than this.
constexpr qint64 MaxRequestBytes = 64 * 1024;

QByteArray Field(const QByteArray& bytes) {
    // Standard base 64 never yields "-" or a space, so an empty value stays a visible field and
    // split(' ') keeps the three fields apart.
    return bytes.isEmpty() ? QByteArrayLiteral("-") : bytes.toBase64();
}

QByteArray FromField(const QByteArray& field) {
    return field == "-" ? QByteArray() : QByteArray::fromBase64(field);
}

} // namespace

bool InstanceChannel::Listen(const QString& path) {
    if (path.isEmpty())
        return false;
    QLocalServer::removeServer(path);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    // UniqueConnection keeps a second Listen call from connecting TakeConnections twice.
    connect(&server_, &QLocalServer::newConnection, this, &InstanceChannel::TakeConnections,
            Qt::UniqueConnection);
    return server_.listen(path);
}

void InstanceChannel::TakeConnections() {
    // One newConnection signal may stand for several sockets, so every pending one is taken.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // readyRead can arrive with only part of the line; the handler returns and runs again
            // when more bytes come.
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > MaxRequestBytes)
                    socket->disconnectFromServer(); // no request is that long
                return;
            }
            const QList<QByteArray> fields = socket->readLine(MaxRequestBytes).trimmed().split(' ');
            // Only one request is taken from each connection; the disconnect leads on to the
            // deleteLater connected above.
            socket->disconnectFromServer();
            if (fields.value(0) != RaiseWord)
                return;
            // A line of just "raise" still raises: missing fields default to "-", which decodes to
            // empty.
            emit RaiseRequested(FromField(fields.value(1, "-")),
                                PathFromBytes(FromField(fields.value(2, "-"))));
        });
    }
}

bool InstanceChannel::AskToRaise(const QString& path, int waitMs, const QByteArray& activationToken,
                                 const QString& album) {
    if (path.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(waitMs))
        return false;
    socket.write(RaiseWord + ' ' + Field(activationToken) + ' ' + Field(PathBytes(album)) + '\n');
    // True only means the bytes left within waitMs, not that the running copy acted on them.
    const bool sent = socket.waitForBytesWritten(waitMs);
    socket.disconnectFromServer();
    return sent;
}
