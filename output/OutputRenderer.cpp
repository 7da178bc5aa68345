/*
 * Renders one album page at a time into a QImage. NextPage turns a spread and side into a
 * PageRequest and updates the shared OutputPen, and Render takes that request. Render starts every
 * page from a theme picture that is decoded once and cached under a lock, so one const renderer
 * can serve several threads at once. On that picture it draws either a contents grid (thumbnails,
 * white label strips and cell outlines) or the page's framed pictures, with optional note rules
 * under the frames.
 */
#include "output/OutputRenderer.h"

#include "pictures/PictureIO.h"
#include "platform/Errors.h"
#include "platform/ProgramFolder.h"
#include "view/PageCanvas.h"

#include <QFont>
#include <QPainter>

namespace {

// Colour of the "Notes:" label only; the rules themselves use NoteRuleColour.
const QColor LabelColour(255, 0, 0);
const QString NotesLabel = QStringLiteral("Notes:");
constexpr int ScreenDpi = 96; // font sizes are points on a 96-dpi canvas
constexpr int PointsPerInch = 72;

// Outline of r as the old canvas drew a one-pixel rectangle: on its first and last columns and
// rows, Right and Bottom exclusive; the inside filled when fill is given.
void DrawRectangle(QPainter& painter, const TRect& r, const QColor& pen,
                   const QColor* fill = nullptr) {
    // An empty rectangle draws nothing, which also keeps Width() - 1 below from going negative.
    if (r.IsEmpty())
        return;
    if (fill != nullptr)
        painter.fillRect(ToQRect(r), *fill);
    painter.setPen(QPen(pen, 1));
    // Without NoBrush a brush left on the painter would fill over the picture or the strip just
    // filled.
    painter.setBrush(Qt::NoBrush);
    // With a one-pixel pen Qt outlines Width() + 1 columns, so the minus one lands the edges on
    // Right - 1 and Bottom - 1: Left 10, Right 20 outlines columns 10 to 19.
    painter.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
}

// A horizontal line that leaves out its end point, as the old canvas's line drawing did.
void DrawRule(QPainter& painter, int x1, int x2, int y) {
    // Equal ends draw nothing; (10, 20) covers columns 10 to 19 and (20, 10) covers 11 to 20.
    if (x2 > x1)
        painter.drawLine(x1, y, x2 - 1, y);
    else if (x2 < x1)
        painter.drawLine(x2 + 1, y, x1, y);
}

// A picture file decoded and stretched into r.
void StretchDraw(QPainter& painter, const QString& path, const TRect& r) {
    if (r.IsEmpty())
        return;
    // The scaled picture is placed at r's top-left corner with no further scaling by the painter.
    painter.drawImage(QPoint(r.Left, r.Top), LoadPictureScaled(path, RectSize(r)));
}

// The two covers have their own themes; every other spread kind picks the left or right theme by
// side. The returned reference points into the album.
const QString& ThemePathOf(const TAlbum& album, SpreadKind kind, PageSide side) {
    switch (kind) {
    case SpreadKind::FrontCover:
        return album.CoverPath;
    case SpreadKind::BackCover:
        return album.BackPath;
    default:
        return side == PageSide::Left ? album.LeftPath : album.RightPath;
    }
}

} // namespace

// Must be called in page order on one thread: for picture spreads it sets pen.NoteStyle, which
// stays set for later pages. Rules is true only for picture spreads asked with NoteRules::Draw.
PageRequest NextPage(const TAlbum& album, int spread, PageSide side, NoteRules rules,
                     OutputPen& pen) {
    // Rules starts false, so covers and contents pages never get note rules; the pen's colour at
    // this call becomes the contents cell colour.
    PageRequest request{spread, side, false, pen.Colour()};
    if (KindOfSpread(album, spread) == SpreadKind::Pictures) {
        request.Rules = rules == NoteRules::Draw;
        pen.NoteStyle = true;
    }
    return request;
}

OutputRenderer::OutputRenderer(QString programFolder, const TAlbum& album, PrintLayout layout)
    : programFolder_(std::move(programFolder)), album_(album), layout_(std::move(layout)) {}

QImage OutputRenderer::Render(const PageRequest& request) const {
    const SpreadKind kind = KindOfSpread(album_, request.Spread);
    // Kinds other than Contents and Pictures, such as the covers, get no drawing beyond the theme
    // picture; None is refused here.
    if (kind == SpreadKind::None)
        throw KrelError(QStringLiteral("The album has no spread %1").arg(request.Spread));
    // Every page starts from its theme picture over the whole page; the copy is shared with the
    // cached background until the first drawing on it.
    QImage page = Background(ThemePathOf(album_, kind, request.Side));
    if (kind == SpreadKind::Contents) {
        DrawIndex(page, request.Spread, request.Side, request.CellPen);
    } else if (kind == SpreadKind::Pictures) {
        DrawPictures(page, request.Spread, request.Side);
        if (request.Rules)
            DrawLine(page);
    }
    return page;
}

// The lock is held while decoding, so two threads asking for the same theme decode it only once;
// the others wait. The cache is keyed by path alone, since one renderer has one page size.
QImage OutputRenderer::Background(const QString& themePath) const {
    // Every page of a size shares the same four backgrounds: decode and stretch each once.
    std::lock_guard lock(backgroundsLock_);
    auto it = backgrounds_.constFind(themePath);
    if (it != backgrounds_.constEnd())
        return *it;
    QImage picture = LoadPictureScaled(ResourcePath(programFolder_, themePath), layout_.Size)
                         .convertToFormat(QImage::Format_RGB32);
    backgrounds_.insert(themePath, picture);
    return picture;
}

// Draws up to EntriesPerContentsPage entries starting at FirstContentsEntry. Each gets its
// thumbnail, then a white strip of LabelStripHeight across the cell's bottom, then the cell
// outline last, so the strip cannot cover the outline's bottom edge.
void OutputRenderer::DrawIndex(QImage& target, int spread, PageSide side, const QColor& pen) const {
    const int strip = LabelStripHeight(target.height());
    const int first = FirstContentsEntry(spread, side == PageSide::Right);
    const int count = static_cast<int>(layout_.Cells.size());
    QPainter painter(&target);
    const QColor white(Qt::white);
    // count is the layout's cell count, which PrintContentsCells never makes larger than Fotos, so
    // Fotos[e] stays in range.
    for (int e = first; e < first + EntriesPerContentsPage && e < count; ++e) {
        const TIndexEntry& cell = layout_.Cells[e];
        StretchDraw(painter, album_.Fotos[e].FileName, cell.FotoRect);
        const TRect& c = cell.CellRect;
        DrawRectangle(painter, TRect{c.Left, c.Bottom - strip, c.Right, c.Bottom}, pen, &white);
        DrawRectangle(painter, c, pen);
    }
}

void OutputRenderer::DrawPictures(QImage& target, int spread, PageSide side) const {
    // A page shows at most two frames: Left1 and Left2 on a left page, Right1 and Right2 on a
    // right page.
    const FrameSlot pageSlots[2] = {side == PageSide::Left ? FrameSlot::Left1 : FrameSlot::Right1,
                                    side == PageSide::Left ? FrameSlot::Left2 : FrameSlot::Right2};
    QPainter painter(&target);
    for (FrameSlot slot : pageSlots) {
        const std::optional<int> entry = EntryInFrame(album_, spread, slot);
        // Empty frames and entries without a placement are left blank; Placements is indexed by
        // entry, not by slot.
        if (entry && *entry < layout_.Placements.size())
            StretchDraw(painter, album_.Fotos[*entry].FileName, layout_.Placements[*entry]);
    }
}

// Sizes scale with page height h. For h = 3543: rules at Bottom + 168 and Bottom + 272, inset 272
// from each frame side; points = 59; the label's top-left is at Left + 354, Bottom + 168; pixel
// size (59 × 96 + 36) / 72 = 79.
void OutputRenderer::DrawLine(QImage& target) const {
    const int h = target.height();
    QPainter painter(&target);
    painter.setPen(QPen(NoteRuleColour, 1));
    QFont font = PageFace();
    font.setBold(true);
    const int points = h / 60;
    // Converts points to 96-dpi pixels, rounding to nearest and never below 1.
    font.setPixelSize(std::max(1, (points * ScreenDpi + PointsPerInch / 2) / PointsPerInch));
    painter.setFont(font);
    // Rules go under Left1, and under Left2 too on horizontal albums, whichever side the page is.
    const bool twoFrames = album_.Orientation == OrientationHorizontal;
    for (const TRect* f : {&layout_.Frames.Left1, twoFrames ? &layout_.Frames.Left2 : nullptr}) {
        if (f == nullptr)
            continue;
        // Reset on every pass because drawing the label switches the pen to LabelColour.
        painter.setPen(QPen(NoteRuleColour, 1));
        DrawRule(painter, f->Left + h / 13, f->Right - h / 13, f->Bottom + h / 21);
        DrawRule(painter, f->Left + h / 13, f->Right - h / 13, f->Bottom + h / 13);
        // Pages under 60 pixels high get the two rules but no label.
        if (points > 0) {
            painter.setPen(LabelColour);
            painter.drawText(QRect(f->Left + h / 10, f->Bottom + h / 21, target.width(), h),
                             Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, NotesLabel);
        }
    }
}
