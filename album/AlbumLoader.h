#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

struct AppContext;
struct AlbumSession;

// How a call of OpenAlbum ended.
enum class LoadResult {
    Cancelled,  // no file chosen: nothing loaded, the album untouched
    Failed,     // a missing theme, a damaged file or picture: no entries kept, no album view
    NoPictures, // none of the pictures exists
    Loaded,     // the album is in the session, laid out, ready to be shown
    Shown,      // loaded, and the album view was shown on it (and has been closed again)
};

// What a call of OpenAlbum did.
struct LoadedAlbum {
    LoadResult Result = LoadResult::Cancelled;
    QStringList MissingPictures; // the missing picture files whose entries were left out
};

// The folder the open dialog starts in: "Albums" in the user's home when it exists, else empty.
[[nodiscard]] QString AlbumsFolder();

// The size of the page images the loader lays out for: the left page image's size once the album
// view made it, else PageWidth + 1 by PageHeight.
[[nodiscard]] QSize LoaderPageImageSize(const AlbumSession& session);

// Loads an album file into context.Session and returns; the caller shows it. path names the file
// (the command line); when it names no existing file the open dialog asks for one. Theme pictures
// are stretched into the four theme bitmaps, every entry gets its Rect and contents cell (their
// thumbnails are made when a spread shows them). Entries whose pictures are missing are left out
// of the album and kept in MissingFotos; pictures whose headers cannot be read keep empty frames
// and their errors wait in UnreadablePictures for the album view. Every other problem is reported
// through context.Dialogs; a failed load leaves no entries and never leaves PendingResavePath set.
[[nodiscard]] LoadedAlbum OpenAlbum(const AppContext& context, const QString& path);

// Once the loaded album has been shown and its view closed: warns that pictures were left out,
// naming them, and leaves nothing of the album to be rewritten.
void FinishShownAlbum(const AppContext& context, const LoadedAlbum& loaded);
