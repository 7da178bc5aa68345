/*
 * Computes the album's page and picture geometry in page-image pixels. Page sizes come from the
 * screen width and become two page rectangles centred on the screen. FramesFor gives a spread's
 * four picture frames for the album's orientation, and CreateFotoRect fits each entry's picture
 * into its frame with Dimension, optionally reading sizes and making thumbnails. CreateIndexRect
 * then lays out the contents grid and fits each entry's Rect, as CreateFotoRect leaves it, into
 * its cell.
 */
#include "album/Geometry.h"

#include "platform/DeviceGrid.h"

#include "pictures/PictureIO.h"
#include "platform/Errors.h"

#include <cmath>

namespace {

// Contents pages: 4 columns of 5 cells, rows 5 pixels apart, columns 10.
constexpr int ContentsRows = 5;
constexpr int ContentsColumns = 4;
constexpr int RowGap = 5;
constexpr int ColumnGap = 10;

// Integer nearest to x, exact halves to the even neighbour (the default rounding mode).
int Nearest(double x) {
    return static_cast<int>(std::nearbyint(x));
}

} // namespace

QSize RectSize(const TRect& r) {
    return QSize(r.Width(), r.Height());
}

// Three steps by screen width, returned as {height, width}: a 1100-pixel-wide screen falls in the
// middle step and gets 638 x 426.
PageSize SelektSizePage(int screenWidth) {
    if (screenWidth >= 1280)
        return {816, 545};
    if (screenWidth >= 1024)
        return {638, 426};
    return {499, 332};
}

void SelektSizePage(AlbumSession& session, int screenWidth) {
    const PageSize page = SelektSizePage(screenWidth);
    session.PageHeight = page.Height;
    session.PageWidth = page.Width;
}

PageRects PageRectsFor(int dw, int dh, PageSize page) {
    // Both pages share the same centred top and bottom; the left page ends one pixel past the
    // middle and the right page starts one before it, so they overlap at the spine. Example: dw
    // 1920, dh 1080, page 816 x 545 gives top 132, left {415,132,961,948}, right
    // {959,132,1504,948}.
    const int top = (dh - page.Height) / 2;
    const int bottom = top + page.Height;
    return {{dw / 2 - page.Width, top, dw / 2 + 1, bottom},
            {dw / 2 - 1, top, dw / 2 - 1 + page.Width, bottom}};
}

QSize PageImageSize(PageSize page) {
    // As wide as the left page rectangle from PageRectsFor, which is Width + 1.
    return QSize(page.Width + 1, page.Height);
}

PageFrames FramesFor(int orientation, int w, int h) {
    if (orientation == OrientationHorizontal) {
        // Two frames a page, upper and lower; the left page's frames are inset w/15 on the left
        // and w/8 on the right, and the right page's the other way round. Example w 546, h 816:
        // upperBottom 337, lowerTop 421, lowerBottom 691, Left1 {36,62,478,337}.
        const int upperBottom = h / 2 - h / 40 - h / 16;
        const int lowerTop = h / 2 + h / 60;
        const int lowerBottom = h - h / 11 - h / 16;
        return {{w / 15, h / 13, w - w / 8, upperBottom},
                {w / 15, lowerTop, w - w / 8, lowerBottom},
                {w / 8, h / 13, w - w / 15, upperBottom},
                {w / 8, lowerTop, w - w / 15, lowerBottom}};
    }
    if (orientation == OrientationVertical) {
        // One frame a page; Left2 and Right2 stay empty rectangles.
        const int bottom = h - h / 9 - h / 16;
        return {{w / 8, h / 12, w - w / 12, bottom}, {}, {w / 12, h / 12, w - w / 8, bottom}, {}};
    }
    // Any orientation other than the two handled ones throws.
    throw KrelError(
        QStringLiteral("The album layout %1 is unknown (1 or 2 expected)").arg(orientation));
}

const TRect& FrameOf(const PageFrames& frames, FrameSlot slot) {
    // Right2, and any value outside the four named slots, returns Right2.
    switch (slot) {
    case FrameSlot::Left1:
        return frames.Left1;
    case FrameSlot::Left2:
        return frames.Left2;
    case FrameSlot::Right1:
        return frames.Right1;
    case FrameSlot::Right2:
        break;
    }
    return frames.Right2;
}

TRect Dimension(int w, int h, const TRect& box) {
    const int boxW = box.Width();
    const int boxH = box.Height();
    // Non-positive sizes throw here, before any scale factor could divide by zero.
    if (w <= 0 || h <= 0 || boxW <= 0 || boxH <= 0)
        throw KrelError(QStringLiteral("Cannot fit a picture of %1 x %2 into a box of %3 x %4")
                            .arg(w)
                            .arg(h)
                            .arg(boxW)
                            .arg(boxH));
    TRect r = box;
    // Scaled to the box height the picture is w * boxH / h wide; compared exactly in integers so
    // that a picture of the box's own proportions takes the whole box.
    if (static_cast<qint64>(boxW) * h >= static_cast<qint64>(w) * boxH) {
        const double k = static_cast<double>(h) / boxH;
        r.Right = Nearest(w / k + box.Left);
    } else {
        // Example: a 400 x 300 picture in box {0,0,200,200}: 200*300 < 400*200, so k2 is 2, Bottom
        // becomes 150, and centring below gives {0,25,200,175}.
        const double k2 = static_cast<double>(w) / boxW;
        r.Bottom = Nearest(h / k2 + box.Top);
    }
    // Integer halving puts an odd leftover pixel below or to the right of the picture.
    const int dy = (boxH - r.Height()) / 2;
    const int dx = (boxW - r.Width()) / 2;
    r.Top += dy;
    r.Bottom += dy;
    r.Left += dx;
    r.Right += dx;
    return r;
}

void CreateFotoRect(TAlbum& album, QSize pageImage, const FotoRectOptions& options) {
    const PageFrames frames = FramesFor(album.Orientation, pageImage.width(), pageImage.height());
    album.LeftFrame1 = frames.Left1;
    album.LeftFrame2 = frames.Left2;
    album.RightFrame1 = frames.Right1;
    album.RightFrame2 = frames.Right2;
    // Entries before FirstEntry (a negative value counts as 0) keep their Rect and Picture; the
    // four frames are reset either way.
    for (int i = std::max(options.FirstEntry, 0); i < album.Fotos.size(); ++i) {
        TFoto& foto = album.Fotos[i];
        try {
            if (options.ReadSizes)
                foto.PictureSize = ReadPictureSize(foto.FileName);
            foto.Rect =
                Dimension(foto.PictureSize, FrameOf(frames, FrameSlotOf(album.Orientation, i)));
            // A sliver of a picture can fit to no pixel at all: it keeps no thumbnail.
            if (options.MakeThumbnails)
                foto.Picture = foto.Rect.IsEmpty()
                                   ? QImage()
                                   : LoadPictureScaled(foto.FileName,
                                                       ThumbnailSize(foto.Rect, album.PixelRatio));
        } catch (const KrelError&) {
            // With SkipUnloadable, an entry whose size read, fit or thumbnail fails gets an empty
            // Rect and Picture and the loop goes on; without it, the first failure propagates with
            // earlier entries already updated.
            if (!options.SkipUnloadable)
                throw;
            foto.Rect = {};
            foto.Picture = {};
        }
    }
}

TRect ContentsCell(int a, int w, int h) {
    // Cells run down each column first: with a page holding more than eight entries, entry 7 is
    // row 2, column 1. With w 546 and h 816 that cell is {165,340,256,462}.
    const int col = (a % EntriesPerContentsPage) / ContentsRows;
    const int row = a % ContentsRows;
    const int cellH = (h - h / 4) / ContentsRows;
    const int cellW = (w - w / 3) / ContentsColumns;
    const int top = h / 10 + RowGap * (row + 1) + cellH * row;
    const int left = w / 10 + ColumnGap * (col + 1) + cellW * col;
    return {left, top, left + cellW, top + cellH};
}

void CreateIndexRect(TAlbum& album, QSize pageImage) {
    // Index always gets exactly Count entries; when Fotos is shorter, the extra cells get an empty
    // FotoRect.
    album.Index.resize(album.Count);
    const int strip = LabelStripHeight(pageImage.height());
    for (int a = 0; a < album.Count; ++a) {
        TIndexEntry& entry = album.Index[a];
        entry.CellRect = ContentsCell(a, pageImage.width(), pageImage.height());
        TRect box = entry.CellRect;
        // The label strip at the bottom of the cell stays free of the picture.
        box.Bottom -= strip;
        const TRect& rect = a < album.Fotos.size() ? album.Fotos[a].Rect : TRect{};
        // Refits the frame rectangle already fitted, not the picture's own size; an empty Rect, as
        // a skipped picture leaves, gives an empty FotoRect instead of the throw Dimension would
        // raise.
        entry.FotoRect = rect.IsEmpty() ? TRect{} : Dimension(rect.Width(), rect.Height(), box);
    }
}
