#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

// Albums that later starts ask the running copy to open (a double click on an album in the file
// manager while the program runs). Each is opened as the start window's "Open" opens one, once
// the program can: after the splash, once a modal dialog (the wizard, a message) has closed, and
// once the album view on another album has been left, through its exit question when that album
// is unsaved. A user who keeps that album view drops the request, and the album already shown is
// only brought to the front. A newer request replaces one still waiting.
class LaterStartAlbums : public QObject {
public:
    struct Hooks {
        std::function<bool()> Started;         // the start window is up
        std::function<bool()> ModalDialogOpen; // a modal window other than the album view
        std::function<bool()> AlbumViewOpen;
        std::function<bool(const QString& album)> Shows; // the album view shows that file
        std::function<bool()> LeaveAlbumView;            // false: the user keeps the view
        std::function<void(const QString& album)> Open;
    };

    explicit LaterStartAlbums(Hooks hooks, int retryMs = 200);

    void Take(const QString& album);
    // One attempt: opens the waiting album when the program can, or asks to leave the view.
    void TryNow();
    [[nodiscard]] const QString& Waiting() const { return waiting_; }

private:
    Hooks hooks_;
    QString waiting_;
    QTimer retry_;
};
