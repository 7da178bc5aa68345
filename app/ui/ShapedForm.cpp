/*
 * Shapes a QLabel's whole window to the picture it shows. While active, the window is made
 * frameless and masked to the picture's region, and pressing on the caption colour, or anywhere
 * when alwaysMove_ is set, drags the window. SetPicture and SetActive both lead to ApplyRegion,
 * and deactivating clears the mask and restores the flags saved there. Dragging prefers the window
 * manager's system move and otherwise follows the mouse using dragGrip_.
 */
#include "app/ui/ShapedForm.h"

#include "app/ShapedRegion.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QWindow>

namespace {
constexpr int DefaultSide = 105;

// Changing a window's flags hides it; a shown window is shown again.
void SetFlagsKeepingVisible(QWidget* form, Qt::WindowFlags flags) {
    const bool visible = form->isVisible();
    form->setWindowFlags(flags);
    if (visible)
        form->show();
}
} // namespace

TdxfShapedForm::TdxfShapedForm(QWidget* owner) : QLabel(owner) {
    resize(DefaultSide, DefaultSide);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Gives RemoveRegion flags to compare against even if the region was never applied.
    savedFlags_ = window()->windowFlags();
}

void TdxfShapedForm::SetPicture(const QImage& picture) {
    picture_ = picture;
    setPixmap(QPixmap::fromImage(picture));
    if (!picture.isNull())
        resize(picture.size()); // auto-size
    if (active_)
        ApplyRegion();
}

void TdxfShapedForm::SetActive(bool active) {
    active_ = active;
    if (active)
        ApplyRegion();
    else
        RemoveRegion();
}

void TdxfShapedForm::ApplyRegion() {
    QWidget* form = window();
    // Saved before the frameless flag is added, so RemoveRegion can bring back the window's own
    // frame.
    savedFlags_ = form->windowFlags();
    if (picture_.isNull())
        return;
    if (!(savedFlags_ & Qt::FramelessWindowHint))
        SetFlagsKeepingVisible(form, savedFlags_ | Qt::FramelessWindowHint);
    // The label's offset in the window shifts the region, so the mask lines up with where the
    // picture is drawn.
    const QRegion region = PictureRegion(picture_, mapTo(form, QPoint(0, 0)));
    if (region.isEmpty())
        form->clearMask(); // nothing differs from the corner colour: the window shows whole
    else
        form->setMask(region);
    // A Wayland compositor takes a mask for the input alone: the outline is drawn as well, the
    // window clear around it.
    if (!region.isEmpty() && QGuiApplication::platformName() == QLatin1String("wayland")) {
        form->setAttribute(Qt::WA_TranslucentBackground);
        setPixmap(QPixmap::fromImage(PictureThroughOutline(picture_)));
    }
}

void TdxfShapedForm::RemoveRegion() {
    QWidget* form = window();
    form->clearMask();
    setPixmap(QPixmap::fromImage(picture_));
    // Flags are set only when they differ, since setting them hides the window.
    if (form->windowFlags() != savedFlags_)
        SetFlagsKeepingVisible(form, savedFlags_);
}

bool TdxfShapedForm::PressMoves(QPoint pos) const {
    if (!active_)
        return false;
    if (alwaysMove_)
        return true;
    if (!picture_.valid(pos))
        return false;
    // Compares RGB only, so the pixel's alpha does not matter.
    return QColor(picture_.pixel(pos)).rgb() == captionColor_.rgb();
}

void TdxfShapedForm::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    if (event->button() != Qt::LeftButton || !PressMoves(event->position().toPoint()))
        return;
    QWindow* handle = window()->windowHandle();
    // dragGrip_ is set only when no system move starts. It holds the pointer's offset from the
    // window's corner.
    if (!handle || !handle->startSystemMove())
        dragGrip_ = event->globalPosition().toPoint() - window()->pos();
    emit MoveStarted();
}

void TdxfShapedForm::mouseMoveEvent(QMouseEvent* event) {
    QLabel::mouseMoveEvent(event);
    if (dragGrip_ && (event->buttons() & Qt::LeftButton))
        window()->move(event->globalPosition().toPoint() - *dragGrip_);
}

void TdxfShapedForm::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        dragGrip_.reset();
}
