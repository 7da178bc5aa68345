#include "app/ui/LaterStartAlbums.h"

LaterStartAlbums::LaterStartAlbums(Hooks hooks, int retryMs) : hooks_(std::move(hooks)) {
    retry_.setInterval(retryMs);
    connect(&retry_, &QTimer::timeout, this, &LaterStartAlbums::TryNow);
}

void LaterStartAlbums::Take(const QString& album) {
    if (album.isEmpty() || (hooks_.AlbumViewOpen() && hooks_.Shows(album)))
        return;
    waiting_ = album;
    // Tried from the event loop, never inside the socket's own handler.
    retry_.start();
}

void LaterStartAlbums::TryNow() {
    if (waiting_.isEmpty()) {
        retry_.stop();
        return;
    }
    if (!hooks_.Started() || hooks_.ModalDialogOpen())
        return; // tried again on the next tick
    if (hooks_.AlbumViewOpen()) {
        if (!hooks_.LeaveAlbumView()) {
            waiting_.clear(); // the user keeps the album shown
            retry_.stop();
        }
        return; // the view closes once this returns: opened on the next tick
    }
    const QString album = waiting_;
    waiting_.clear();
    retry_.stop();
    hooks_.Open(album);
}
