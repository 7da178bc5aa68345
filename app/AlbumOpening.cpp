/*
 * Loads an album, shows its view, then finishes it; one AlbumOpening refuses opens that overlap.
 */
#include "app/AlbumOpening.h"

#include <QScopeGuard>

LoadResult OpenAndShowAlbum(const AppContext& context, const QString& path) {
    const LoadedAlbum loaded = OpenAlbum(context, path);
    // Any result other than Loaded ends here, before the view is shown.
    if (loaded.Result != LoadResult::Loaded)
        return loaded.Result;
    if (context.ShowAlbumView)
        context.ShowAlbumView();
    FinishShownAlbum(context, loaded);
    return LoadResult::Shown;
}

LoadResult AlbumOpening::Open(const QString& path) {
    if (busy_)
        return LoadResult::Cancelled;
    busy_ = true;
    // Clears busy_ on every return or exception.
    const auto done = qScopeGuard([this] { busy_ = false; });
    return OpenAndShowAlbum(context_, path);
}
