/*
 * Derives an album's spread numbers from its entry count and layout, and maps between spread
 * numbers, frames and entries. ComputeDerivedNumbers fills IndexPages and SpreadCount, and
 * KindOfSpread and EntryInFrame read them, so it must run again whenever Count or Orientation
 * changes. Spreads run in this order: front cover (0), contents, pictures, back cover (SpreadCount
 * + 1). EmptyAlbum resets the session's entries and file state.
 */
#include "album/Album.h"

#include "pictures/ThumbnailStore.h"

#include <stdexcept>

// One contents spread for every 40 entries, rounded up: 41 entries give 1 + 1 = 2, and 0 entries
// give 0.
int CountIndexPages(int count) {
    return count / EntriesPerContentsSpread + (count % EntriesPerContentsSpread != 0 ? 1 : 0);
}

int CountSpreadCount(int count, int orientation, int indexPages) {
    if (!IsValidOrientation(orientation))
        throw std::invalid_argument("album orientation must be 1 or 2");
    const int perSpread = 2 * orientation;
    // In layout 2 with 9 entries, (9 / 2) / 2 = 2 full spreads, and 9 % 4 = 1 adds a partial one,
    // so 3 picture spreads follow the contents.
    return indexPages + (count / orientation) / 2 + (count % perSpread != 0 ? 1 : 0);
}

void ComputeDerivedNumbers(TAlbum& album) {
    album.Index.resize(album.Count);
    album.IndexPages = CountIndexPages(album.Count);
    album.SpreadCount = CountSpreadCount(album.Count, album.Orientation, album.IndexPages);
}

SpreadKind KindOfSpread(const TAlbum& album, int spread) {
    if (spread == 0)
        return SpreadKind::FrontCover;
    // With IndexPages 2 and SpreadCount 5, spreads 1-2 are contents, 3-5 are pictures and 6 is the
    // back cover; any other number is None.
    if (spread >= 1 && spread <= album.IndexPages)
        return SpreadKind::Contents;
    if (spread > album.IndexPages && spread <= album.SpreadCount)
        return SpreadKind::Pictures;
    if (spread == album.SpreadCount + 1)
        return SpreadKind::BackCover;
    return SpreadKind::None;
}

FrameSlot FrameSlotOf(int orientation, int entry) {
    // In layout 2, entry 6 gives 6 % 4 = 2, which is Right1.
    if (orientation == OrientationHorizontal)
        return static_cast<FrameSlot>(entry % 4);
    return entry % 2 == 0 ? FrameSlot::Left1 : FrameSlot::Right1;
}

const TRect& FrameRect(const TAlbum& album, FrameSlot slot) {
    switch (slot) {
    case FrameSlot::Left1:
        return album.LeftFrame1;
    case FrameSlot::Left2:
        return album.LeftFrame2;
    case FrameSlot::Right1:
        return album.RightFrame1;
    case FrameSlot::Right2:
        break;
    }
    // Right2, and any value outside the enum, end here.
    return album.RightFrame2;
}

std::optional<int> EntryInFrame(const TAlbum& album, int spread, FrameSlot slot) {
    if (KindOfSpread(album, spread) != SpreadKind::Pictures ||
        !IsValidOrientation(album.Orientation))
        return std::nullopt;
    const int k = spread - album.IndexPages; // picture spread number, from 1
    // This is the inverse of FrameSlotOf. With IndexPages 1, spread 3 and Right1, k = 2 and entry
    // = 4 * 2 - 4 + 2 = 6. In layout 1, Left2 and Right2 keep -1 and yield nullopt.
    int entry = -1;
    if (album.Orientation == OrientationHorizontal) {
        entry = 4 * k - 4 + static_cast<int>(slot);
    } else if (slot == FrameSlot::Left1) {
        entry = 2 * k - 2;
    } else if (slot == FrameSlot::Right1) {
        entry = 2 * k - 1;
    }
    // Bounded by both Count and Fotos, whichever is smaller.
    if (entry < 0 || entry >= album.Count || entry >= album.Fotos.size())
        return std::nullopt;
    return entry;
}

int FirstContentsEntry(int spread, bool right) {
    // The right page of spread 2 starts at 40 * 1 + 20 = 60.
    return EntriesPerContentsSpread * (spread - 1) + (right ? EntriesPerContentsPage : 0);
}

void EmptyAlbum(AlbumSession& session) {
    session.Album.Fotos.clear();
    // squeeze also releases the vector's storage.
    session.Album.Fotos.squeeze();
    session.Album.Count = 0;
    session.MissingFotos.clear();
    session.UnreadablePictures.clear();
    session.AlbumFile.clear();
    session.AlbumSaved = false;
    // The store is shared, so any album copy holding it sees it cleared too.
    if (session.Album.Thumbnails)
        session.Album.Thumbnails->Memory().Clear();
}
