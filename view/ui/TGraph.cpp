#include "view/ui/TGraph.h"

#include "album/AlbumSave.h"
#include "album/Geometry.h"
#include "album/PictureMessages.h"
#include "pictures/ThumbnailStore.h"
#include "platform/DialogService.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"
#include "platform/SoundThread.h"
#include "platform/ui/GenericErrors.h"
#include "themes/Settings.h"
#include "view/ui/EditCommands.h"
#include "view/ui/HelpWindow.h"
#include "view/ui/ViewCovers.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSessionManager>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>

namespace {

constexpr int HideStepMs = 50;        // the toolbar rises a pixel this often
constexpr int HideDelayMs = 5000;     // after the mouse has left it this long
constexpr int HiddenToolbarTop = -34; // below this top the toolbar is out of sight
constexpr int WheelStep = 120;        // one notch of a mouse wheel

QSize DesktopSize(QSize requested) {
    if (!requested.isEmpty())
        return requested;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1024, 768);
}

} // namespace

TGraph::TGraph(const AppContext& context, QSize desktop, QWidget* parent,
               const ViewOutputMaker& output)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), context_(context),
      desktop_(DesktopSize(desktop)), book_(*context.Session), slideshow_(book_) {
    AlbumSession& session = *context_.Session;
    // The page size follows the screen, the page places the desktop. Pages are drawn at the
    // screen's pixel ratio; a move to another screen draws them anew.
    LayOutBook(session, desktop_, context_.Book);
    book_.CreatePages(screen() ? screen()->devicePixelRatio() : 1.0);
    book_.TurnSound = [this] { PlayTurnSound(); };

    setWindowTitle(QStringLiteral("The Krel - Digital album"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    resize(desktop_);

    // Questions, dialogs and menus over the view hold the slideshow while they are open.
    covers_ = std::make_unique<ViewCovers>(context_.Dialogs, this);
    if (context_.Dialogs)
        context_.Dialogs = covers_.get();
    covers_->Covered = [this](bool covered) {
        if (covered)
            slideshow_.Hold();
        else
            slideshow_.Release();
    };

    CreateToolbar();
    CreatePageButtons();
    CreatePopupMenu();
    edit_ = std::make_unique<EditCommands>(
        context_, this, [this] { book_.Redraw(); }, [this] { book_.ShowPages(); });
    if (output)
        output_ = output(context_, this);
    help_ = new HelpWindow(this);

    Timer3.setInterval(HideStepMs);
    Timer4.setInterval(HideDelayMs);
    connect(&Timer3, &QTimer::timeout, this, &TGraph::Timer3Timer);
    connect(&Timer4, &QTimer::timeout, this, &TGraph::Timer4Timer);
    CursorPos = [this] { return mapFromGlobal(QCursor::pos()); };

    connect(&book_, &AlbumBook::ScreenChanged, this, [this](QRect r) {
        update(r);
        // Told once the spread is up, outside the turn that drew it.
        QTimer::singleShot(0, this, &TGraph::ReportUndecodablePictures);
    });
    connect(&slideshow_, &Slideshow::RunningChanged, this, &TGraph::SlideshowChanged);
#if QT_CONFIG(sessionmanager)
    // Without leave to ask, the session ends as the desktop wants: the album file is unchanged.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
            if (isVisible() && manager.allowsInteraction()) {
                if (!EndSession())
                    manager.cancel();
                manager.release();
            }
        });
#endif
}

TGraph::~TGraph() = default;

void TGraph::ShowModal() {
    QEventLoop loop;
    quitModal_ = [&loop] { loop.quit(); };
    setWindowModality(Qt::ApplicationModal);
    setGeometry(QRect(QPoint(0, 0), desktop_));
    showFullScreen();
    if (isVisible())
        loop.exec();
    quitModal_ = nullptr;
}

void TGraph::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TGraph::FormShow() {
    if (windowHandle())
        connect(windowHandle(), &QWindow::screenChanged, this, qOverload<>(&QWidget::update),
                Qt::UniqueConnection);
    AlbumSession& session = *context_.Session;
    session.CurrentSpread = 0;
    if (context_.CloseWizard)
        context_.CloseWizard();
    panelShown_ = false;
    Panel1->move(Panel1->x(), 0);
    Timer3.start();
    // The rewrite asks and reports once the view is on the screen, so that its boxes stand over it.
    if (!session.PendingResavePath.isEmpty())
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && context_.Dialogs)
                RewritePendingAlbum(*context_.Session, *context_.Dialogs);
        });
    book_.Redraw();
    activateWindow();
    setFocus();
}

bool TGraph::MayClose() {
    if (!isVisible() || leaving_ || !context_.Dialogs)
        return true;
    return ConfirmExit(*context_.Session, *context_.Dialogs);
}

bool TGraph::EndSession() {
    if (!MayClose())
        return false;
    leaving_ = true;
    close();
    leaving_ = false;
    return true;
}

void TGraph::ReportUndecodablePictures() {
    if (!context_.Dialogs)
        return;
    // Those whose headers the load could not read first, in one message.
    const QStringList unreadable = std::exchange(context_.Session->UnreadablePictures, {});
    if (!unreadable.isEmpty())
        context_.Dialogs->Message(UnreadablePicturesMessage(unreadable), MessageKind::Error);
    const std::shared_ptr<ThumbnailStore> store = context_.Session->Album.Thumbnails;
    if (!store)
        return;
    for (const QString& message : store->TakeFailures())
        context_.Dialogs->Message(message, MessageKind::Error);
}

// Every close comes here: Exit, Esc, the menu, the window manager and the session's end.
void TGraph::closeEvent(QCloseEvent* event) {
    if (!MayClose()) {
        event->ignore();
        return;
    }
    FormClose();
    QWidget::closeEvent(event);
    if (quitModal_)
        quitModal_();
}

void TGraph::FormClose() {
    // Nothing may go on turning the pages of an album that is gone.
    slideshow_.Stop();
    book_.ToContent();
    Timer3.stop();
    Timer4.stop();
    PopupMenu1->hide();
    EmptyAlbum(*context_.Session);
}

void TGraph::paintEvent(QPaintEvent* event) {
    book_.SetPixelRatio(devicePixelRatioF());
    QPainter p(this);
    p.fillRect(event->rect(), Qt::black);
    book_.Paint(p, event->rect());
}

void TGraph::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if (mods == Qt::NoModifier) {
        switch (key) {
        case Qt::Key_Escape:
            SpeedButton10Click();
            return;
        case Qt::Key_Left:
        case Qt::Key_PageUp:
        case Qt::Key_Backspace:
            SpeedButton2Click();
            return;
        case Qt::Key_Right:
        case Qt::Key_PageDown:
        case Qt::Key_Space:
            SpeedButton3Click();
            return;
        case Qt::Key_Home:
            book_.Go(AlbumBook::Step::First);
            return;
        case Qt::Key_End:
            book_.Go(AlbumBook::Step::Last);
            return;
        case Qt::Key_F1:
            // Shown by the view itself: a browser would open behind it.
            (void)ShowSpecialThanksOver(this, context_.ProgramFolder); // help_ is that window
            return;
        default:
            break;
        }
    } else if (mods == Qt::ControlModifier) {
        if (key == Qt::Key_O)
            return SpeedButton8Click();
        if (key == Qt::Key_P)
            return SpeedButton9Click();
        if (key == Qt::Key_S)
            return SpeedButton1Click();
    } else if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (key == Qt::Key_O)
            return SpeedButton5Click();
        if (key == Qt::Key_S)
            return SpeedButton6Click();
    }
    QWidget::keyPressEvent(event);
}

void TGraph::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        book_.ContentsJump(p);
    } else if (event->button() == Qt::RightButton) {
        if (const auto entry = book_.PictureAt(p)) {
            context_.Session->SelectedFoto = *entry;
            PopupMenu1->popup(mapToGlobal(p));
        }
    }
}

void TGraph::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    setToolTip(QString());
    const std::optional<int> entry = book_.PictureAt(p);
    if (entry != hinted_)
        HideHint();
    if (p.y() <= Panel1->height() && !panelShown_) {
        panelShown_ = true;
        Panel1->move(Panel1->x(), 0);
        Timer3.stop();
    }
    if (p.y() > Panel1->height() && !Timer4.isActive())
        Timer4.start();
    if (entry) {
        AlbumSession& session = *context_.Session;
        session.SelectedFoto = *entry;
        setToolTip(DisplayPath(session.Album.Fotos[*entry].FileName));
    }
}

void TGraph::HideHint() {
    hinted_.reset();
    QToolTip::hideText();
}

void TGraph::leaveEvent(QEvent* event) {
    setToolTip(QString());
    HideHint();
    QWidget::leaveEvent(event);
}

bool TGraph::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // The hint names the picture under the pointer and goes as soon as the pointer leaves its
    // frame.
    auto* help = static_cast<QHelpEvent*>(event);
    const std::optional<AlbumBook::PictureHit> hit = book_.PictureHitAt(help->pos());
    if (!hit || toolTip().isEmpty()) {
        HideHint();
        return true;
    }
    hinted_ = hit->Entry;
    QToolTip::showText(help->globalPos(), toolTip(), this, ToQRect(hit->Frame));
    return true;
}

void TGraph::wheelEvent(QWheelEvent* event) {
    // Fine-grained wheels and touchpads add up to whole notches; each notch turns one page.
    wheelDelta_ += event->angleDelta().y();
    while (wheelDelta_ <= -WheelStep) {
        wheelDelta_ += WheelStep;
        SpeedButton3Click();
    }
    while (wheelDelta_ >= WheelStep) {
        wheelDelta_ -= WheelStep;
        SpeedButton2Click();
    }
    event->accept();
}

void TGraph::Timer3Timer() {
    const QPoint cursor = CursorPos ? CursorPos() : QPoint();
    if (cursor.y() > Panel1->height()) {
        if (Panel1->y() < HiddenToolbarTop)
            Timer3.stop();
        else
            Panel1->move(Panel1->x(), Panel1->y() - 1);
    } else if (Panel1->y() < 0) {
        Panel1->move(Panel1->x(), 0);
    }
}

void TGraph::Timer4Timer() {
    panelShown_ = false;
    Timer3.start();
    Timer4.stop();
}

void TGraph::PlayTurnSound() {
    if (!context_.Sounds)
        return;
    context_.Sounds->PageTurn = true;
    StartListTherd(*context_.Sounds, context_.ProgramFolder, true);
}

void TGraph::SpeedButton2Click() {
    book_.Go(AlbumBook::Step::Previous);
}

void TGraph::SpeedButton3Click() {
    book_.Go(AlbumBook::Step::Next);
}

void TGraph::SpeedButton4Click() {
    book_.ToContent();
}

void TGraph::SpeedButton10Click() {
    close(); // closeEvent asks about an unsaved album
}

void TGraph::SpeedButton1Click() {
    if (context_.Dialogs)
        SaveAlbumCommand(*context_.Session, *context_.Dialogs);
}

void TGraph::SpeedButton11Click() {
    // Res.ini is read at every start; a missing file or an interval that is no number is
    // reported and the show does not start.
    RunGuarded(context_.Dialogs, [this] {
        const SlideSettings settings = ReadSlideSettings(SettingsFolderOf(context_));
        slideshow_.Start(settings.Forward, settings.IntervalSeconds);
    });
}

void TGraph::SpeedButton12Click() {
    slideshow_.Stop();
}

void TGraph::SlideshowChanged(bool running) {
    buttons_[11]->setVisible(!running);
    buttons_[12]->setVisible(running);
}

// The output commands: save as picture and print.
void TGraph::SpeedButton6Click() {
    if (output_)
        output_->SaveAsPicture(Panel1);
}
void TGraph::SpeedButton9Click() {
    if (output_)
        output_->Print();
}

// The editing and wallpaper commands; each redraws the album.
void TGraph::SpeedButton5Click() {
    edit_->AddFolder();
}
void TGraph::SpeedButton7Click() {
    edit_->DeleteAll();
}
void TGraph::SpeedButton8Click() {
    edit_->AddPictures();
}
void TGraph::Addtext1Click() {
    edit_->EditNote();
}
void TGraph::Deletepicture1Click() {
    edit_->DeletePicture();
}
void TGraph::Tiled1Click() {
    edit_->Wallpaper(WallpaperCommand::Tiled);
}
void TGraph::Stretch1Click() {
    edit_->Wallpaper(WallpaperCommand::Stretch);
}
void TGraph::N90CW1Click() {
    edit_->Transform(PictureTransform::Rotate90CW);
}
void TGraph::N90CCW1Click() {
    edit_->Transform(PictureTransform::Rotate90CCW);
}
void TGraph::N1801Click() {
    edit_->Transform(PictureTransform::Rotate180);
}
void TGraph::FlipHorizontal1Click() {
    edit_->Transform(PictureTransform::FlipHorizontal);
}
void TGraph::FlipVertikal1Click() {
    edit_->Transform(PictureTransform::FlipVertikal);
}
