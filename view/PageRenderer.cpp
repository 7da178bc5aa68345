/*
 * Paints one spread of the album onto the left and right page images, chosen by the kind of the
 * current spread. Covers get a black page and a cover picture. The contents spread gets
 * backgrounds, a grid of thumbnail cells with page labels, and footers. A picture spread gets
 * backgrounds, pictures, page numbers and ruled note lines. Each step opens its own PageCanvas
 * over a page image and over LeftState or RightState, so the font, colours and brush one step
 * leaves are where the next step starts. Thumbnails come from an entry's own picture or from
 * fetched_, which FetchSpread fills before any drawing, and scaled copies are kept in
 * fittedCache_.
 */
#include "view/PageRenderer.h"

#include "album/Geometry.h"
#include "album/SpreadThumbnails.h"
#include "pictures/ThumbnailStore.h"
#include "platform/DeviceGrid.h"

namespace {

constexpr int NumberFontSize = 10;
constexpr int LabelFontSize = 8;
constexpr int SmallestLabelFontSize = 6; // still readable; below it a label is cut short instead
constexpr int LabelAir = 2; // a label keeps this far from its strip's edges: the border and a pixel
// The number of scaled copies Fitted keeps before it drops them all at once.
constexpr int FittedCacheLimit = 400;
const QString ContentFooter = QStringLiteral("Content");
const QString NotesLabel = QStringLiteral("Notes:");
const QString PageLabel = QStringLiteral("Page: ");

// Area-averaged scaling is costly on large sources: a fast step first brings the source down to
// twice the target, which keeps the averaging's look at a fraction of its cost.
QImage SmoothlyScaled(const QImage& source, QSize target) {
    // Example: for a 100x80 target, twice is 200x160, so a 1000x800 source is fast-scaled to
    // 200x160 and then smoothed to 100x80; a 150x900 source is not wider than 200, so it takes the
    // single smooth step.
    const QSize twice = target * 2;
    if (source.width() > twice.width() && source.height() > twice.height())
        return source.scaled(twice, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return source.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

bool EntryExists(const TAlbum& album, int entry) {
    // Both Count and the length of Fotos bound the entry, so a Count larger than the list never
    // indexes past its end.
    return entry >= 0 && entry < album.Count && entry < album.Fotos.size();
}

// Side of the page on which entry e's picture stands: 0 left, 1 right.
int PictureSide(const TAlbum& album, int entry) {
    // Horizontal albums hold four entries per spread, two per page: entries 0 and 1 go left, 2 and
    // 3 go right (entry 6: 6 % 4 = 2, right); otherwise there is one per page and even entries go
    // left.
    if (album.Orientation == OrientationHorizontal)
        return (entry % 4 == 2 || entry % 4 == 3) ? 1 : 0;
    return entry % 2;
}

} // namespace

int ContentsLabelPage(const TAlbum& album, int entry) {
    const int perFrame = album.Orientation == OrientationHorizontal ? 2 : 1;
    // Example: with IndexPages 2, horizontal, entry 6: perFrame 2, 6 / 2 = 3, 3 / 2 = 1, side 1,
    // so 2 * (2 + 1) + 1 + 1 = 8; vertical entry 3 also gives 2 * (2 + 1) + 1 + 1 = 8.
    return 2 * (album.IndexPages + (entry / perFrame) / 2) + 1 + PictureSide(album, entry);
}

// CurrentNotes starts with NotesCount empty strings, so DrawLine has a note, possibly empty, for
// each frame before any DrawNotes call.
PageRenderer::PageRenderer() : CurrentNotes(NotesCount) {}

void PageRenderer::InitCanvasStates() {
    // Both page states start bold, with a black brush.
    for (CanvasState* s : {&LeftState, &RightState}) {
        s->FontBold = true;
        s->BrushColor = PageBlack;
    }
}

void PageRenderer::DrawFon(AlbumSession& session) {
    TAlbum& album = session.Album;
    // Nothing is drawn until both page images exist.
    if (album.LeftPage.isNull() || album.RightPage.isNull())
        return;
    const int s = session.CurrentSpread;
    (void)ThumbnailsOf(album);
    // The thumbnails must be fetched before any drawing, because Thumbnail reads fetched_.
    FetchSpread(album, s);
    switch (KindOfSpread(album, s)) {
    case SpreadKind::FrontCover: {
        {
            // The block ends the left canvas, and its painter, before the right page is drawn.
            PageCanvas left(album.LeftPage, LeftState, album.PixelRatio);
            LeftState.BrushColor = PageBlack;
            LeftState.PenColor = PageBlack;
            left.FillRect({0, 0, left.Width(), left.Height()});
        }
        PageCanvas(album.RightPage, RightState, album.PixelRatio)
            .StretchDrawAll(Fitted(album.Cover, album.RightPage.size()));
        break;
    }
    case SpreadKind::Contents:
        DrawBackgrounds(album);
        DrawIndex(session, s);
        DrawNumPage(session);
        break;
    case SpreadKind::Pictures:
        DrawBackgrounds(album);
        // Picture spreads are counted from 1 after the index spreads; DrawFoto and DrawNotes find
        // their first entry from k - 1.
        DrawFoto(album, s - album.IndexPages);
        DrawNumPage(session);
        DrawNotes(album, s - album.IndexPages);
        DrawLine(album);
        break;
    case SpreadKind::BackCover: {
        {
            PageCanvas right(album.RightPage, RightState, album.PixelRatio);
            RightState.BrushColor = PageBlack;
            RightState.PenColor = PageBlack;
            right.FillRect({0, 0, right.Width(), right.Height()});
        }
        PageCanvas(album.LeftPage, LeftState, album.PixelRatio)
            .StretchDrawAll(Fitted(album.BackCover, album.LeftPage.size()));
        break;
    }
    case SpreadKind::None:
        break;
    }
}

void PageRenderer::FetchSpread(const TAlbum& album, int spread) {
    // Cleared first so that images of the previous spread are never shown; without a thumbnail
    // store only entries' own pictures are drawn.
    fetched_.clear();
    if (!album.Thumbnails)
        return;
    // Entries that carry a thumbnail of their own need none made.
    const auto withoutOwn = [&](const QVector<ThumbnailRequest>& requests) {
        QVector<ThumbnailRequest> needed;
        for (const ThumbnailRequest& r : requests)
            if (album.Fotos[r.Entry].Picture.isNull())
                needed << r;
        return needed;
    };
    const QVector<ThumbnailRequest> needed = withoutOwn(SpreadThumbnails(album, spread));
    const QVector<QImage> images = album.Thumbnails->Fetch(needed);
    // images[i] is taken as the answer to needed[i].
    for (int i = 0; i < needed.size(); ++i)
        fetched_.insert(needed[i].Entry, images[i]);
    // Moving forward or staying on a spread gives 1, moving back gives -1; the direction is passed
    // to SpreadsToPrepare.
    const int direction = spread >= lastSpread_ ? 1 : -1;
    lastSpread_ = spread;
    QVector<ThumbnailRequest> later;
    for (int next : SpreadsToPrepare(album, spread, direction))
        later += withoutOwn(SpreadThumbnails(album, next));
    // Requests for the spreads to prepare go to Want in one list; their images are not used by
    // this call.
    album.Thumbnails->Want(later);
}

const QImage& PageRenderer::Thumbnail(const TAlbum& album, int entry) const {
    const QImage& own = album.Fotos[entry].Picture;
    const auto it = fetched_.find(entry);
    // An entry's own picture wins. The fetched one is used only when the own picture is null, and
    // when neither exists the null own image is returned, which Fitted passes through unchanged.
    return own.isNull() && it != fetched_.end() ? *it : own;
}

void PageRenderer::DrawIndex(AlbumSession& session, int contentsSpread) {
    TAlbum& album = session.Album;
    PageCanvas left(album.LeftPage, LeftState, album.PixelRatio);
    PageCanvas right(album.RightPage, RightState, album.PixelRatio);
    const int first = FirstContentsEntry(contentsSpread, false);
    // Each row i draws entry i on the left page and entry i + EntriesPerContentsPage on the right
    // page, in the same cell position.
    for (int i = first; i < first + EntriesPerContentsPage; ++i) {
        if (EntryExists(album, i))
            DrawIndexEntry(left, session, i, i);
        if (EntryExists(album, i + EntriesPerContentsPage))
            DrawIndexEntry(right, session, i, i + EntriesPerContentsPage);
    }
}

// Entry `entry` in the cell of entry `cellOf` (entries a and a + 20 share one cell position).
void PageRenderer::DrawIndexEntry(PageCanvas& canvas, const AlbumSession& session, int cellOf,
                                  int entry) {
    const TAlbum& album = session.Album;
    // Both the cell's entry and the drawn entry need an Index record, else nothing is drawn.
    if (cellOf >= album.Index.size() || entry >= album.Index.size())
        return;
    CanvasState& st = canvas.State();
    const TRect cell = album.Index[cellOf].CellRect;

    st.BrushClear = false;
    st.BrushColor = PageWhite;
    canvas.Rectangle(cell);

    st.PenColor = PageBlack;
    const TRect& fotoRect = album.Index[entry].FotoRect;
    canvas.StretchDraw(fotoRect,
                       Fitted(Thumbnail(album, entry), ThumbnailSize(fotoRect, album.PixelRatio)));

    TRect strip = cell;
    // The label strip is the bottom band of the cell, PageHeight / 32 high; for example, a
    // PageHeight of 640 gives 20.
    strip.Top = cell.Bottom - session.PageHeight / 32;
    st.BrushClear = true;
    st.PenColor = PageGrey;
    st.PenWidth = 1;
    canvas.Rectangle(strip);

    st.FontColor = PageBlack;
    st.FontSize = LabelFontSize;
    // The label stands at its place when it fits there; else it moves left. When even the whole
    // strip is too narrow it is set smaller, then shows the page number alone, so the number
    // stays readable; only then is it cut short. It never touches the strip's border.
    const QString number = QString::number(ContentsLabelPage(album, entry));
    QString label = PageLabel + number;
    const int innerLeft = strip.Left + LabelAir;
    const int innerRight = strip.Right - LabelAir;
    // Example: a strip from 100 to 160 with LabelAir 2 leaves 56 of room; the font steps from 8
    // down to 6 while the label is wider than 56, and if it is still wider at 6 the label becomes
    // the bare number and the search restarts at 8.
    while (st.FontSize > SmallestLabelFontSize && canvas.TextWidth(label) > innerRight - innerLeft)
        --st.FontSize;
    if (canvas.TextWidth(label) > innerRight - innerLeft) {
        label = number;
        st.FontSize = LabelFontSize;
        while (st.FontSize > SmallestLabelFontSize &&
               canvas.TextWidth(label) > innerRight - innerLeft)
            --st.FontSize;
    }
    // The default place is 25 left of the strip centre. Example: with Left 100 and width 60, x =
    // 105; a 56-wide label would end at 161, beyond innerRight 158, so x becomes max(102, 102 + 0
    // / 2) = 102.
    int x = strip.Left + strip.Width() / 2 - 25;
    const int width = canvas.TextWidth(label);
    if (x + width > innerRight)
        x = std::max(innerLeft, innerLeft + (innerRight - innerLeft - width) / 2);
    // Passing innerRight as the right edge means the ellipsis appears only when even the number at
    // size 6 does not fit.
    canvas.TextOut(x, strip.Top + strip.Height() / 2 - 7, label, innerRight);

    st.BrushClear = true;
    // The cell outline is drawn last, over the picture and the strip, in the grey pen still set
    // for the strip; the pen goes back to black afterwards.
    canvas.Rectangle(cell);
    st.PenColor = PageBlack;
}

const QImage& PageRenderer::Fitted(const QImage& source, QSize size) {
    // Returns source itself when it is null, when the target is empty or when it already has that
    // size; otherwise it returns a cached copy keyed by the image's cache key and the target size.
    if (source.isNull() || size.isEmpty() || source.size() == size)
        return source;
    const QString key =
        QStringLiteral("%1/%2x%3").arg(source.cacheKey()).arg(size.width()).arg(size.height());
    auto it = fittedCache_.find(key);
    if (it != fittedCache_.end())
        return *it;
    if (fittedCache_.size() >= FittedCacheLimit)
        fittedCache_.clear();
    return *fittedCache_.insert(key, SmoothlyScaled(source, size));
}

void PageRenderer::DrawBackgrounds(TAlbum& album) {
    // Each page's own background is stretched over the whole page.
    PageCanvas(album.LeftPage, LeftState, album.PixelRatio)
        .StretchDrawAll(Fitted(album.LeftBackground, album.LeftPage.size()));
    PageCanvas(album.RightPage, RightState, album.PixelRatio)
        .StretchDrawAll(Fitted(album.RightBackground, album.RightPage.size()));
}

void PageRenderer::DrawFoto(TAlbum& album, int k) {
    PageCanvas left(album.LeftPage, LeftState, album.PixelRatio);
    PageCanvas right(album.RightPage, RightState, album.PixelRatio);
    const int perPage = album.Orientation == OrientationHorizontal ? 2 : 1;
    // Example: horizontal, k = 3 gives first = 2 * 2 * 2 = 8, so entries 8 and 9 go left and 10
    // and 11 go right; missing entries are skipped.
    const int first = 2 * perPage * (k - 1);
    for (int j = 0; j < 2 * perPage; ++j) {
        const int e = first + j;
        if (!EntryExists(album, e))
            continue;
        PageCanvas& canvas = j < perPage ? left : right;
        const TFoto& foto = album.Fotos[e];
        canvas.StretchDraw(foto.Rect,
                           Fitted(Thumbnail(album, e), ThumbnailSize(foto.Rect, album.PixelRatio)));
    }
}

void PageRenderer::DrawNumPage(AlbumSession& session) {
    TAlbum& album = session.Album;
    const int s = session.CurrentSpread;
    // Spreads up to IndexPages show the contents footer; a later spread s shows 2s - 1 on the left
    // and 2s on the right, for example 9 and 10 for s = 5.
    const bool numbers = s > album.IndexPages;
    QImage* pages[] = {&album.LeftPage, &album.RightPage};
    CanvasState* states[] = {&LeftState, &RightState};
    for (int side = 0; side < 2; ++side) {
        PageCanvas canvas(*pages[side], *states[side], album.PixelRatio);
        CanvasState& st = canvas.State();
        st.FontColor = PageBlack;
        st.FontSize = NumberFontSize;
        st.BrushClear = true;
        const int w = canvas.Width();
        const int h = canvas.Height();
        if (numbers)
            canvas.TextOut(w / 2 - 5, h - h / 23, QString::number(2 * s - 1 + side));
        else
            canvas.TextOut(w / 2 - 25, h - h / 23, ContentFooter);
    }
}

void PageRenderer::DrawNotes(const TAlbum& album, int k) {
    const int perSpread = album.Orientation == OrientationHorizontal ? 4 : 2;
    const int first = perSpread * (k - 1);
    // Nothing is drawn here: the list is replaced, so entries that do not exist leave empty notes
    // for DrawLine.
    CurrentNotes = QStringList(NotesCount);
    for (int j = 0; j < perSpread; ++j) {
        if (EntryExists(album, first + j))
            CurrentNotes[j] = album.Fotos[first + j].Note;
    }
}

// Under each frame come two lines, h / 21 and h / 13 below its bottom and inset by h / 13 on both
// sides, with a red bold label and the note in black regular type; for example, h = 520 gives 24,
// 40 and 43.
void PageRenderer::DrawLine(TAlbum& album) {
    PageCanvas left(album.LeftPage, LeftState, album.PixelRatio);
    PageCanvas right(album.RightPage, RightState, album.PixelRatio);
    for (CanvasState* st : {&LeftState, &RightState}) {
        st->PenColor = PageBlack;
        st->FontColor = PageRed;
        st->FontBold = true;
    }
    struct Ruled {
        PageCanvas* canvas;
        const TRect* frame;
    };
    QVector<Ruled> frames;
    // The frames are listed left page first, in the same order DrawNotes filled CurrentNotes, so
    // frame n shows note n; value(n) gives an empty string past the list's end.
    if (album.Orientation == OrientationHorizontal)
        frames = {{&left, &album.LeftFrame1},
                  {&left, &album.LeftFrame2},
                  {&right, &album.RightFrame1},
                  {&right, &album.RightFrame2}};
    else
        frames = {{&left, &album.LeftFrame1}, {&right, &album.RightFrame1}};

    for (int n = 0; n < frames.size(); ++n) {
        PageCanvas& canvas = *frames[n].canvas;
        const TRect& f = *frames[n].frame;
        CanvasState& st = canvas.State();
        const int h = canvas.Height();
        canvas.Line(f.Left + h / 13, f.Bottom + h / 21, f.Right - h / 13, f.Bottom + h / 21);
        canvas.Line(f.Left + h / 13, f.Bottom + h / 13, f.Right - h / 13, f.Bottom + h / 13);
        canvas.TextOut(f.Left + h / 12, f.Bottom + h / 21, NotesLabel);
        st.FontColor = PageBlack;
        st.FontBold = false;
        // A note longer than its line is cut short at the line's end; the album keeps it whole.
        canvas.TextOut(f.Left + h / 12 + 50, f.Bottom + h / 21, CurrentNotes.value(n),
                       f.Right - h / 13);
        // The red bold style is restored so that the next frame's label starts from it.
        st.FontBold = true;
        st.FontColor = PageRed;
    }
}
