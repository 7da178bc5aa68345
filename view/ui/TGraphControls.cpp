/*
 * Builds the album view's controls from tables: a black toolbar across the top, page and slideshow
 * buttons near the bottom-right corner, and a popup menu with wallpaper and rotate submenus. Every
 * button goes through MakeButton, which names it, draws its icon, wires its click to a TGraph
 * handler and files it in buttons_ under its number, where Button looks it up. Many menu entries
 * connect to the same SpeedButton handlers as the buttons, so both run one command.
 */
#include "view/ui/TGraph.h"

#include "view/ui/ToolIcons.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

// The album view's controls: the toolbar, the page buttons and the picture menu, as tables of
// what each control is called, shows and runs.

namespace {

// The toolbar is exactly one tool button high, so its buttons fill it from top to bottom.
constexpr int ToolbarHeight = 35;
constexpr int ToolButtonSize = 35;
constexpr int PageButtonSize = 30;

// Flat buttons on the black view: hovering lights a dark grey square and pressing a lighter one,
// so the light glyphs stay readable over both.
const QString ButtonStyle = QStringLiteral(
    "QToolButton { background: transparent; border: 1px solid transparent; }"
    "QToolButton:hover { background: rgb(55, 55, 55); border-color: rgb(110, 110, 110); }"
    "QToolButton:pressed { background: rgb(85, 85, 85); border-color: rgb(150, 150, 150); }");

} // namespace

// The number serves twice: it forms the object name (7 gives SpeedButton7) and indexes buttons_,
// so a repeated number replaces the earlier pointer there while both buttons stay on screen.
QToolButton* TGraph::MakeButton(QWidget* parent, int number, const QString& hint, int icon,
                                QRect place, void (TGraph::*handler)()) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(number));
    b->setToolTip(hint);
    b->setAutoRaise(true);
    // Clicking a button leaves keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(place);
    // The icon is 6 pixels smaller than the button each way: a 35-pixel tool button gets a
    // 29-pixel icon, and a 30-pixel page button a 24-pixel one.
    b->setIconSize(place.size() - QSize(6, 6));
    b->setIcon(MakeToolIcon(static_cast<ToolIcon>(icon), place.height() - 6));
    b->setMouseTracking(true);
    b->setStyleSheet(ButtonStyle);
    connect(b, &QToolButton::clicked, this, handler);
    buttons_[number] = b;
    return b;
}

void TGraph::CreateToolbar() {
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::Button, Qt::black);
    Panel1->setPalette(pal);
    // The panel starts at the left edge, spans the whole desktop width and is ToolbarHeight tall.
    Panel1->setGeometry((desktop_.width() - desktop_.width()) / 2, 0, desktop_.width(),
                        ToolbarHeight);
    Panel1->setMouseTracking(true);
    struct Tool {
        int number;
        const char* hint;
        ToolIcon icon;
        int left;
        void (TGraph::*handler)();
    };
    // Left edges step by the 35-pixel button width, with 10-pixel gaps after Delete all (70 + 35 =
    // 105, next at 115) and after Print (150 + 35 = 185, next at 195), splitting the row into
    // three groups.
    const Tool tools[] = {
        {8, "Add pictures in album", ToolIcon::AddPictures, 0, &TGraph::SpeedButton8Click},
        {5, "Add folder", ToolIcon::AddFolder, 35, &TGraph::SpeedButton5Click},
        {7, "Delete all pictures", ToolIcon::DeleteAll, 70, &TGraph::SpeedButton7Click},
        {6, "Save as picture", ToolIcon::SaveAsPicture, 115, &TGraph::SpeedButton6Click},
        {9, "Print", ToolIcon::Print, 150, &TGraph::SpeedButton9Click},
        {1, "Save album", ToolIcon::SaveAlbum, 195, &TGraph::SpeedButton1Click},
        {10, "Exit", ToolIcon::Exit, 230, &TGraph::SpeedButton10Click},
    };
    for (const Tool& t : tools)
        MakeButton(Panel1, t.number, QString::fromLatin1(t.hint), static_cast<int>(t.icon),
                   QRect(t.left, 0, ToolButtonSize, ToolButtonSize), t.handler);
}

void TGraph::CreatePageButtons() {
    const int dw = desktop_.width();
    const int dh = desktop_.height();
    struct PageButton {
        int number;
        const char* hint;
        ToolIcon icon;
        int left;
        int top;
        void (TGraph::*handler)();
    };
    // Positions are offsets from the desktop's right and bottom edges, forming a two-by-two block
    // of 30-pixel buttons: on a 1920 by 1080 desktop, Next page sits at (1890, 975), Previous page
    // at (1860, 975), and the row above at y 945.
    const PageButton pageButtons[] = {
        {3, "Next page", ToolIcon::NextPage, dw - 30, dh - 105, &TGraph::SpeedButton3Click},
        {2, "Previos page", ToolIcon::PreviousPage, dw - 60, dh - 105, &TGraph::SpeedButton2Click},
        {11, "Start slideshow", ToolIcon::StartSlideshow, dw - 30, dh - 135,
         &TGraph::SpeedButton11Click},
        {12, "Stop slideshouw", ToolIcon::StopSlideshow, dw - 30, dh - 135,
         &TGraph::SpeedButton12Click},
        {4, "To content", ToolIcon::ToContent, dw - 60, dh - 135, &TGraph::SpeedButton4Click},
    };
    for (const PageButton& b : pageButtons)
        MakeButton(this, b.number, QString::fromLatin1(b.hint), static_cast<int>(b.icon),
                   QRect(b.left, b.top, PageButtonSize, PageButtonSize), b.handler);
    // Start and Stop slideshow share one place, so Stop starts hidden and only Start shows; this
    // index holds a button only because the loop above has just created number 12.
    buttons_[12]->hide();
}

void TGraph::CreatePopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Adds one action to the given menu, names it and connects its triggered signal to the
    // handler; the returned action goes unused here.
    auto item = [this](QMenu* menu, const char* name, const char* caption,
                       void (TGraph::*handler)()) {
        QAction* a = menu->addAction(QString::fromLatin1(caption));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    item(PopupMenu1, "Addtext1", "Add notes:", &TGraph::Addtext1Click);
    PopupMenu1->addSeparator();
    item(PopupMenu1, "Deletepicture1", "Delete picture", &TGraph::Deletepicture1Click);
    item(PopupMenu1, "Deleteallpictures1", "Delete all", &TGraph::SpeedButton7Click);
    item(PopupMenu1, "Addpicture1", "Add pictures", &TGraph::SpeedButton8Click);
    item(PopupMenu1, "Addfolder1", "Add folder", &TGraph::SpeedButton5Click);
    PopupMenu1->addSeparator();
    QMenu* wallpaper = PopupMenu1->addMenu(QStringLiteral("Wallpaper"));
    wallpaper->menuAction()->setObjectName(QStringLiteral("SetWal1"));
    item(wallpaper, "Tiled1", "Tiled", &TGraph::Tiled1Click);
    item(wallpaper, "Stretch1", "Stretch", &TGraph::Stretch1Click);
    QMenu* rotate = PopupMenu1->addMenu(QStringLiteral("Rotate picture"));
    rotate->menuAction()->setObjectName(QStringLiteral("Rotatepicture1"));
    item(rotate, "N90CW1", "90 CW", &TGraph::N90CW1Click);
    item(rotate, "N90CCW1", "90 CCW", &TGraph::N90CCW1Click);
    item(rotate, "N1801", "180", &TGraph::N1801Click);
    item(rotate, "FlipHorizontal1", "Flip Horizontal", &TGraph::FlipHorizontal1Click);
    item(rotate, "FlipVertikal1", "Flip Vertikal", &TGraph::FlipVertikal1Click);
    PopupMenu1->addSeparator();
    item(PopupMenu1, "Saveinpicture1", "Save in picture", &TGraph::SpeedButton6Click);
    item(PopupMenu1, "Print1", "Print", &TGraph::SpeedButton9Click);
    item(PopupMenu1, "Savealbum1", "Save album", &TGraph::SpeedButton1Click);
    PopupMenu1->addSeparator();
    item(PopupMenu1, "Exit1", "Exit", &TGraph::SpeedButton10Click);
}

// Returns null for any number outside 1 through 12, such as 0 or 13; inside that range it returns
// whatever buttons_ holds for the number.
QToolButton* TGraph::Button(int number) const {
    return number >= 1 && number <= 12 ? buttons_[number] : nullptr;
}
