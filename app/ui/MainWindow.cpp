/*
 * Builds the skinned start window and wires its eight picture buttons to the actions that
 * SetActions supplies later. The constructor puts the buttons at their shipped places, lets
 * Main.ini move them and resize the window, and then loads each picture. Failed loads are gathered
 * into one message, and a button whose picture is missing shows its text label instead. Mouse
 * callbacks from the PictureControls drive the hover, press and release pictures through
 * ShowState, which reports each file it cannot load only once, using failed_. Clicks and keyboard
 * shortcuts both end in Click, and closing the window emits Closed.
 */
#include "app/ui/MainWindow.h"

#include "pictures/ui/PictureControl.h"
#include "platform/Errors.h"
#include "platform/ProgramFolder.h"
#include "platform/ui/GenericErrors.h"
#include "themes/SkinLayout.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

namespace {

// Indexed by Button, so the order must match the enum. A name plus a state suffix gives the skin
// file: Create plus Normal gives "Create Normal.jpg".
const char* const ButtonNames[] = {"Create", "Open", "Preferences", "Help",
                                   "About",  "Exit", "WMin",        "WClose"};
// What a button without its picture shows in its place.
const char* const ButtonLabels[] = {"New album", "Open", "Preferences", "Help",
                                    "About",     "Exit", "_",           "X"};
// ShowState compares the state it is given against Normal by value to decide whether a failed load
// falls back to the text label.
const QString Normal = QStringLiteral(" Normal.jpg");
const QString OnMouse = QStringLiteral(" OnMouse.jpg");
const QString OnClick = QStringLiteral(" OnClick.jpg");

// The picture a button shows after a release: some keep their hover look.
const QString& ReleaseState(TMain::Button b) {
    switch (b) {
    case TMain::Preferences:
    case TMain::Help:
    case TMain::About:
    case TMain::WClose:
        return OnMouse;
    default:
        return Normal;
    }
}

// The six main buttons clear each other's hover look; WMin and WClose clear none.
bool InMainGroup(int b) {
    // Relies on the enum order: Create through Exit are 0 to 5, so WMin (6) and WClose (7) fall
    // outside the group.
    return b <= TMain::Exit;
}

constexpr QSize WCloseSize(25, 25);

} // namespace

TMain::TMain(const AppContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), context_(context) {
    setWindowTitle(QStringLiteral("The Krel - Digital album"));
    // Image1 is the background. Its press, move and release callbacks drive the window drag and
    // clear the buttons' hover looks.
    Image1 = new PictureControl(this, false);
    Image1->OnPress = [this](QMouseEvent* e) { BackgroundPress(e); };
    Image1->OnMove = [this](QMouseEvent* e) { BackgroundMove(e); };
    Image1->OnRelease = [this](QMouseEvent*) { dragging_ = false; };
    for (int i = 0; i < ButtonCount; ++i) {
        const auto b = static_cast<Button>(i);
        auto* control = new PictureControl(this, b != WClose);
        if (b == WClose)
            control->SetFixedSize(WCloseSize);
        // Each callback captures its own Button value, so all eight controls share the same member
        // functions.
        control->OnMove = [this, b](QMouseEvent*) { ButtonMove(b); };
        control->OnPress = [this, b](QMouseEvent*) { ButtonPress(b); };
        control->OnRelease = [this, b](QMouseEvent*) { ButtonRelease(b); };
        control->OnClick = [this, b] { Click(b); };
        buttons_[i] = control;
    }
    // The order matters. Shipped places come first, so any line Main.ini lacks keeps its shipped
    // value. The layout follows, and then the background is sized to the final window rect and
    // lowered beneath the buttons.
    PlaceAsShipped();
    ReadLayout();
    Image1->setGeometry(rect());
    Image1->lower();
    LoadPictures();
    // Centred last, once the layout has fixed the window size. With no primary screen the window
    // stays where Qt put it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QString TMain::SkinPath(const QString& file) const {
    return ResourcePath(context_.ProgramFolder, QStringLiteral("\\GraphicRes\\Main\\") + file);
}

void TMain::ReadLayout() {
    // Each value the callback receives is applied at once. Lines the file does not give leave the
    // values set by PlaceAsShipped.
    RunGuarded(context_.Dialogs, [this] {
        ReadSkinLayout<MainLine>(MainLayoutPath(context_.ProgramFolder),
                                 [this](MainLine line, int v) {
                                     // Changes one coordinate and keeps the other, so a button's
                                     // Left and Top lines can come in either order.
                                     const auto place = [this](Button b, bool left, int v) {
                                         QWidget* w = buttons_[b];
                                         if (left)
                                             w->move(v, w->y());
                                         else
                                             w->move(w->x(), v);
                                     };
                                     switch (line) {
                                     case MainLine::Height:
                                         // Height and Width each keep the other dimension, so a
                                         // file that gives only Width=500 leaves the shipped
                                         // height in force.
                                         setFixedSize(width(), v);
                                         break;
                                     case MainLine::Width:
                                         setFixedSize(v, height());
                                         break;
                                     case MainLine::CreateLeft:
                                         place(Create, true, v);
                                         break;
                                     case MainLine::CreateTop:
                                         place(Create, false, v);
                                         break;
                                     case MainLine::OpenLeft:
                                         place(Open, true, v);
                                         break;
                                     case MainLine::OpenTop:
                                         place(Open, false, v);
                                         break;
                                     case MainLine::PreferencesLeft:
                                         place(Preferences, true, v);
                                         break;
                                     case MainLine::PreferencesTop:
                                         place(Preferences, false, v);
                                         break;
                                     case MainLine::HelpLeft:
                                         place(Help, true, v);
                                         break;
                                     case MainLine::HelpTop:
                                         place(Help, false, v);
                                         break;
                                     case MainLine::AboutLeft:
                                         place(About, true, v);
                                         break;
                                     case MainLine::AboutTop:
                                         place(About, false, v);
                                         break;
                                     case MainLine::ExitLeft:
                                         place(Exit, true, v);
                                         break;
                                     case MainLine::ExitTop:
                                         place(Exit, false, v);
                                         break;
                                     case MainLine::WMinTop:
                                         place(WMin, false, v);
                                         break;
                                     case MainLine::WMinLeft:
                                         place(WMin, true, v);
                                         break;
                                     case MainLine::WCloseTop:
                                         place(WClose, false, v);
                                         break;
                                     case MainLine::WCloseLeft:
                                         place(WClose, true, v);
                                         break;
                                     case MainLine::Count:
                                         break;
                                     }
                                 });
    });
}

// The shipped size and button places, which a missing or short Main.ini leaves in force.
void TMain::PlaceAsShipped() {
    setFixedSize(ShippedMainSize);
    // Indexed like Button. ShowLabel uses the same shipped rectangles to size the text labels.
    const std::array<QRect, 8> places = ShippedMainButtons();
    for (int i = 0; i < ButtonCount; ++i)
        buttons_[i]->move(places[i].topLeft());
}

// Each picture on its own, so one missing file costs only its own button's look: that button shows
// its name instead and still works. One message names every file that could not be loaded.
void TMain::LoadPictures() {
    // Collects the message of every failed load so that all of them appear in a single dialog.
    QStringList missing;
    try {
        Image1->Load(SkinPath(QStringLiteral("Main.jpg")));
    } catch (const KrelError& e) {
        missing << e.Message;
        // Recording the path in failed_ keeps ShowState from reporting the same file again on a
        // later hover or release.
        failed_.insert(SkinPath(QStringLiteral("Main.jpg")));
    }
    for (int i = 0; i < ButtonCount; ++i) {
        const auto b = static_cast<Button>(i);
        try {
            // Only the Normal picture is tried here. The hover and click pictures load on demand
            // through ShowState.
            LoadState(b, Normal);
        } catch (const KrelError& e) {
            missing << e.Message;
            failed_.insert(SkinPath(QString::fromLatin1(ButtonNames[b]) + Normal));
            // The button keeps its callbacks, so it still reacts to clicks while it shows its
            // text.
            ShowLabel(b);
        }
    }
    // Without a dialog service the failures are only kept in failed_.
    if (!missing.isEmpty() && context_.Dialogs)
        context_.Dialogs->Message(
            QStringLiteral("The start window is missing pictures of its skin; the buttons "
                           "without one show their name and still work.\n\n") +
                missing.join(QLatin1Char('\n')),
            MessageKind::Error);
}

void TMain::LoadState(Button b, const QString& state) {
    // Lets a KrelError escape; LoadPictures catches it, which ShowState does for itself.
    buttons_[b]->Load(SkinPath(QString::fromLatin1(ButtonNames[b]) + state));
}

// A hover, press or release picture: a file that cannot be loaded is reported once, not at every
// move of the mouse, and the button keeps the look it has.
void TMain::ShowState(Button b, const QString& state) {
    const QString path = SkinPath(QString::fromLatin1(ButtonNames[b]) + state);
    try {
        buttons_[b]->Load(path);
    } catch (const KrelError& e) {
        // Only a failed Normal picture switches the button to its text label. A failed hover or
        // click picture leaves the current picture or label in place.
        if (state == Normal)
            ShowLabel(b);
        // Paths already reported are skipped, so each file is reported at most once, although
        // ButtonMove calls this on each first hover.
        if (failed_.contains(path))
            return;
        failed_.insert(path);
        if (context_.Dialogs)
            context_.Dialogs->Message(e.Message, MessageKind::Error);
    }
}

void TMain::ShowLabel(Button b) {
    // The label takes the shipped button size, since Main.ini only moves the buttons.
    buttons_[b]->ShowText(QString::fromLatin1(ButtonLabels[b]), ShippedMainButtons()[b].size());
}

void TMain::ButtonMove(Button b) {
    // The hover_ flag keeps OnMouse from being reloaded on every mouse move. The flag is cleared
    // by a move over another main button or over the background.
    if (!hover_[b]) {
        hover_[b] = true;
        ShowState(b, OnMouse);
    }
    if (!InMainGroup(b))
        return;
    // For example, moving from Create onto Open: Open shows OnMouse, then Create's hover flag is
    // cleared and Create goes back to Normal.
    for (int other = 0; other <= Exit; ++other)
        if (other != b && hover_[other]) {
            hover_[other] = false;
            ShowState(static_cast<Button>(other), Normal);
        }
}

void TMain::ButtonPress(Button b) {
    ShowState(b, OnClick);
}

void TMain::ButtonRelease(Button b) {
    ShowState(b, ReleaseState(b));
}

// Reached both from a button's OnClick and from keyPressEvent, so both paths share the same checks
// for unset actions.
void TMain::Click(Button b) {
    switch (b) {
    case Create:
        CreateAlbum();
        break;
    case Open:
        if (actions_.OpenAlbum)
            RunGuarded(context_.Dialogs, [this] { actions_.OpenAlbum(QString()); });
        break;
    case Preferences:
        if (actions_.ShowPreferences)
            actions_.ShowPreferences();
        break;
    case Help:
        OpenHelpFile(QStringLiteral("Help\\Help.html"));
        break;
    case About:
        OpenHelpFile(QStringLiteral("Help\\Special thnx.htm"));
        break;
    case Exit:
    case WClose:
        // close() leads to closeEvent, which emits Closed.
        close();
        break;
    case WMin:
        showMinimized();
        break;
    case ButtonCount:
        break;
    }
}

void TMain::CreateAlbum() {
    // Unset actions count as no themes and no problem, which ends in the Add Themes message.
    const int themes = actions_.ThemeCount ? actions_.ThemeCount() : 0;
    const QString problem = actions_.ThemesProblem ? actions_.ThemesProblem() : QString();
    // The problem is checked before the count, so a catalogue error is reported even when some
    // themes were read.
    if (!problem.isEmpty()) {
        // The wizard would offer themes the files do not agree on: say why it does not open.
        if (context_.Dialogs)
            context_.Dialogs->Message(
                QStringLiteral("No new album can be made: the installed themes could not be "
                               "read.\n\n") +
                    problem,
                MessageKind::Error);
    } else if (themes != 0) {
        if (actions_.ShowWizard)
            actions_.ShowWizard();
    } else if (context_.Dialogs) {
        context_.Dialogs->Message(QStringLiteral("Add Themes"), MessageKind::Plain,
                                  MessageButtons::Ok);
    }
}

void TMain::OpenHelpFile(const QString& relative) {
    // Help paths are relative to the program folder. Without an OpenDocument hook the click does
    // nothing.
    if (context_.OpenDocument)
        context_.OpenDocument(ResourcePath(context_.ProgramFolder, relative));
}

void TMain::BackgroundPress(QMouseEvent* event) {
    // The window manager's own move where it offers one: a Wayland compositor ignores a window
    // that places itself.
    if (event->button() == Qt::LeftButton && windowHandle() && windowHandle()->startSystemMove())
        return;
    // Fallback drag. The press point is kept in background coordinates, which equal window
    // coordinates because Image1 covers the window from its origin.
    dragging_ = true;
    dragStart_ = event->position().toPoint();
}

void TMain::BackgroundMove(QMouseEvent* event) {
    if (dragging_)
        move(pos() + event->position().toPoint() - dragStart_);
    // Runs on every background move, dragging or not. It is the only place where WMin and WClose
    // lose their hover look.
    for (int b = 0; b < ButtonCount; ++b)
        if (hover_[b]) {
            hover_[b] = false;
            ShowState(static_cast<Button>(b), Normal);
        }
}

void TMain::keyPressEvent(QKeyEvent* event) {
    // The keypad modifier is dropped so that keypad keys count as unmodified. Any other extra
    // modifier makes both none and ctrl false.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool none = mods == Qt::NoModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
        if (none)
            Click(Exit);
        break;
    case Qt::Key_A:
    case Qt::Key_F1:
        if (none)
            Click(About);
        break;
    case Qt::Key_H:
        if (ctrl)
            Click(Help);
        break;
    case Qt::Key_N:
        if (ctrl)
            Click(Create);
        break;
    case Qt::Key_O:
        if (ctrl)
            Click(Open);
        break;
    case Qt::Key_P:
        if (ctrl)
            Click(Preferences);
        break;
    // Unlisted keys go on to QWidget. A listed key with the wrong modifiers still reaches accept,
    // but does nothing.
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void TMain::closeEvent(QCloseEvent* event) {
    // Emitted after the base handler for every close event this window receives, including those
    // caused by the Exit and WClose buttons.
    QWidget::closeEvent(event);
    emit Closed();
}
