#pragma once

#include "album/AlbumLoader.h"
#include "album/AppContext.h"

#include <QString>

// Opens an album as the start window's "Open" and the command line do: loads it, shows the album
// view over it through context.ShowAlbumView until the user closes it, then warns of pictures that
// were left out. Shown when the view was shown, else how the load ended.
[[nodiscard]] LoadResult OpenAndShowAlbum(const AppContext& context, const QString& path);

// OpenAndShowAlbum for one start window. Events run while an album loads and while its view is
// shown; an "Open" that arrives meanwhile is refused (Cancelled) instead of loading a second album
// into the one in use.
class AlbumOpening {
public:
    explicit AlbumOpening(const AppContext& context) : context_(context) {}
    LoadResult Open(const QString& path);

private:
    const AppContext& context_;
    bool busy_ = false;
};
