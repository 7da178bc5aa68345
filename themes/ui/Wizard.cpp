/*
 * Runs the new-album wizard as two full-size panels, raising one at a time. Page 1 lists the
 * installed themes with a preview, and its Next applies the chosen theme. Page 2 takes the
 * orientation and a set of pictures, builds the album and hands over to the album view, which ends
 * the wizard. The buttons are PictureControls whose Normal, OnMouse and OnClick skin pictures are
 * swapped by the mouse callbacks set in ConnectMouse, and flags_ records which pictures are lit or
 * pressed. Moving over a page background puts every lit picture back to Normal, which is how
 * leaving a button is noticed.
 */
#include "themes/ui/Wizard.h"

#include "album/Album.h"
#include "album/AlbumLoader.h"
#include "pictures/ui/PictureControl.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"
#include "platform/Progress.h"
#include "platform/ui/GenericErrors.h"
#include "themes/AlbumBuilder.h"
#include "themes/Settings.h"
#include "themes/SkinLayout.h"

#include <QFrame>
#include <QKeyEvent>
#include <QListWidget>

namespace {

// This matches the preferences window's offset, so both windows open at the same spot beside the
// start window.
constexpr QPoint OffsetFromStartWindow(105, 33);
constexpr QSize BackSize(57, 17);
// Descriptions and patterns alternate, separated by bars.
const QString PictureFilter =
    QStringLiteral("All (*.jpg;*.jpeg;*.bmp;)|*.jpg;*.jpeg;*.bmp;|JPEG Image File (*.jpg)|*.jpg|"
                   "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp");

QFrame* MakePanel(QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setLineWidth(1);
    // Both panels cover the whole wizard, so raising one hides the other entirely.
    panel->setGeometry(0, 0, TWizard::WizardWidth, TWizard::WizardHeight);
    return panel;
}

PictureControl* MakePicture(QWidget* panel, const QRect& design, bool autoSize = true) {
    auto* control = new PictureControl(panel, autoSize);
    control->setGeometry(design);
    return control;
}

// Only one coordinate moves: left sets x and otherwise y is set, with the other coordinate kept.
void Place(QWidget* w, bool left, int v) {
    if (left)
        w->move(v, w->y());
    else
        w->move(w->x(), v);
}

} // namespace

// The order is needed: the controls must exist before mouse callbacks are attached, and FormCreate
// then moves them by the layout file and loads their pictures.
TWizard::TWizard(const AppContext& context, QWidget* anchor, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), context_(context), anchor_(anchor) {
    setWindowTitle(QStringLiteral("New album"));
    setFixedSize(WizardWidth, WizardHeight);
    BuildControls();
    ConnectMouse();
    FormCreate();
}

void TWizard::BuildControls() {
    Panel1 = MakePanel(this);
    Panel2 = MakePanel(this);
    // The background fills the panel inside its one-pixel bevel.
    const QRect inside(1, 1, WizardWidth - 2, WizardHeight - 2);
    // The backgrounds are created first, so the controls created after them lie on top.
    Image1 = MakePicture(Panel1, inside, false);
    Image2 = MakePicture(Panel2, inside, false);
    ListBox1 = new QListWidget(Panel1);
    ListBox1->setGeometry(8, 8, 73, 105);
    QFont listFont = ListBox1->font();
    listFont.setPointSize(8);
    ListBox1->setFont(listFont);
    ListBox1->setUniformItemSizes(true);
    Image4 = MakePicture(Panel1, QRect(88, 8, 105, 105));
    // The preview and its error text in ListBox1Click share WizardPreviewFrame, so both fill the
    // same area.
    Image4->SetMaximumPictureSize(WizardPreviewFrame);
    Image3 = MakePicture(Panel1, QRect(8, 168, 57, 17));
    Image10 = MakePicture(Panel1, QRect(160, 168, 57, 17));
    Image5 = MakePicture(Panel2, QRect(8, 8, 41, 49));
    Image6 = MakePicture(Panel2, QRect(64, 8, 41, 49));
    Image11 = MakePicture(Panel2, QRect(8, 168, 49, 17));
    Image12 = MakePicture(Panel2, QRect(184, 168, 57, 17));
    // Back exists only on page 2.
    Image13 = MakePicture(Panel2, QRect(QPoint(112, 168), BackSize), false);
    // The preview follows the selection however it is made: mouse, arrow keys, typing a name.
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { ListBox1Click(); });
}

void TWizard::ConnectMouse() {
    // The mouse reaches a background only after leaving a button, so the backgrounds' move
    // callbacks put lit buttons back to Normal.
    Image1->OnMove = [this](QMouseEvent*) { Page1Move(); };
    Image2->OnMove = [this](QMouseEvent*) { Page2Move(); };
    // The flag is held by reference to a member of flags_, so it stays valid after this call
    // returns. The OnMouse picture loads only on the first move while the flag is clear.
    const auto hover = [this](PictureControl* c, bool& flag, const char* name) {
        c->OnMove = [this, c, &flag, name](QMouseEvent*) {
            if (!flag) {
                flag = true;
                Load(c, QLatin1String(name) + QLatin1String(" OnMouse.jpg"));
            }
        };
    };
    // Exit on both pages shares one flag, and so does Next. Only one page is visible at a time,
    // and Page1Move or Page2Move resets the copy on its own page.
    hover(Image3, flags_.ExitHover, "Exit");
    hover(Image11, flags_.ExitHover, "Exit");
    hover(Image10, flags_.NextHover, "Next");
    hover(Image12, flags_.NextHover, "Next");
    hover(Image13, flags_.BackHover, "Back");
    // A press shows the OnClick picture; the action itself comes from the OnClick callbacks below.
    for (auto [c, name] :
         {std::pair{Image3, "Exit"}, {Image11, "Exit"}, {Image10, "Next"}, {Image12, "Next"}})
        c->OnPress = [this, c, name](QMouseEvent*) {
            Load(c, QLatin1String(name) + QLatin1String(" OnClick.jpg"));
        };
    Image3->OnRelease = [this](QMouseEvent*) { Load(Image3, QStringLiteral("Exit Normal.jpg")); };
    Image5->OnMove = [this](QMouseEvent*) { HorMove(); };
    Image6->OnMove = [this](QMouseEvent*) { VerMove(); };
    Image5->OnPress = [this](QMouseEvent*) { HorPress(); };
    Image6->OnPress = [this](QMouseEvent*) { VerPress(); };

    // On either page, Exit closes the wizard as rejected.
    Image3->OnClick = [this] { reject(); };
    Image11->OnClick = [this] { reject(); };
    Image10->OnClick = [this] { Image10Click(); };
    Image12->OnClick = [this] { Image12Click(); };
    // Back exists only on page 2, so it lowers the page from 2 to 1.
    Image13->OnClick = [this] { SelectPage(--wizardPage_); };
    // Hor and Ver set the orientation directly on the session's album; without a session the click
    // does nothing.
    Image5->OnClick = [this] {
        if (context_.Session)
            context_.Session->Album.Orientation = OrientationHorizontal;
    };
    Image6->OnClick = [this] {
        if (context_.Session)
            context_.Session->Album.Orientation = OrientationVertical;
    };
}

// Each step on its own: a bad layout file or catalogue must not leave the wizard without its
// Exit and Next buttons.
void TWizard::FormCreate() {
    RunGuarded(context_.Dialogs, [this] {
        // Each value read from the layout file goes to ApplyLayoutLine with its line number, and
        // WizardLine::Count is passed as the number of lines.
        ReadSkinLayout(WizardLayoutPath(context_.ProgramFolder), int(WizardLine::Count),
                       [this](int line, int v) { ApplyLayoutLine(line, v); });
    });
    // ReadThemes rethrows so that its failure is reported here; the list is then left empty.
    RunGuarded(context_.Dialogs, [this] { ReadThemes(); });
    RunGuarded(context_.Dialogs, [this] { LoadNormalPictures(); });
}

void TWizard::ApplyLayoutLine(int line, int v) {
    // A control that appears on both pages gets the same value, so Exit and Next stand in the same
    // place on either page. Count moves nothing.
    switch (static_cast<WizardLine>(line)) {
    case WizardLine::ExitTop:
        Place(Image3, false, v), Place(Image11, false, v);
        break;
    case WizardLine::ExitLeft:
        Place(Image3, true, v), Place(Image11, true, v);
        break;
    case WizardLine::NextTop:
        Place(Image10, false, v), Place(Image12, false, v);
        break;
    case WizardLine::NextLeft:
        Place(Image10, true, v), Place(Image12, true, v);
        break;
    case WizardLine::BackTop:
        Place(Image13, false, v);
        break;
    case WizardLine::BackLeft:
        Place(Image13, true, v);
        break;
    case WizardLine::PreviewTop:
        Place(Image4, false, v);
        break;
    case WizardLine::PreviewLeft:
        Place(Image4, true, v);
        break;
    case WizardLine::ListTop:
        Place(ListBox1, false, v);
        break;
    case WizardLine::ListLeft:
        Place(ListBox1, true, v);
        break;
    case WizardLine::ListHeight:
        ListBox1->resize(ListBox1->width(), v);
        break;
    case WizardLine::ListWidth:
        ListBox1->resize(v, ListBox1->height());
        break;
    case WizardLine::HorTop:
        Place(Image5, false, v);
        break;
    case WizardLine::HorLeft:
        Place(Image5, true, v);
        break;
    case WizardLine::VerTop:
        Place(Image6, false, v);
        break;
    case WizardLine::VerLeft:
        Place(Image6, true, v);
        break;
    case WizardLine::Count:
        break;
    }
}

void TWizard::ReadThemes() {
    // Everything is cleared first, so a catalogue that cannot be read leaves an empty list and
    // zero themes rather than the old ones.
    ListBox1->clear();
    themes_.clear();
    themeCount_ = 0;
    try {
        themes_ = ReadInstalledThemes(SettingsFolderOf(context_));
    } catch (const KrelError& e) {
        // The message stays in catalogueProblem_ until the next successful read clears it. The
        // error is rethrown for the caller's RunGuarded to report.
        catalogueProblem_ = e.Message;
        throw;
    }
    catalogueProblem_.clear();
    themeCount_ = int(themes_.size());
    // List rows and themes_ entries share indices, which ListBox1Click and Image10Click rely on.
    for (const TThemes& theme : themes_)
        ListBox1->addItem(theme.Name);
}

void TWizard::LoadNormalPictures() {
    const auto skin = [this](const char* file) {
        // Skin pictures lie in GraphicRes\Wizard under the program folder.
        return ResourcePath(context_.ProgramFolder,
                            QStringLiteral("GraphicRes\\Wizard\\") + QLatin1String(file));
    };
    // These loads are unguarded: the first picture that fails stops the rest, and FormCreate's
    // RunGuarded reports it.
    Image3->Load(skin("Exit Normal.jpg"));
    Image11->Load(skin("Exit Normal.jpg"));
    Image10->Load(skin("Next Normal.jpg"));
    Image12->Load(skin("Next Normal.jpg"));
    Image13->Load(skin("Back Normal.jpg"));
    Image5->Load(skin("Hor Normal.jpg"));
    Image6->Load(skin("Ver Normal.jpg"));
}

// Loads a skin picture; a failure is reported and the control keeps its picture.
void TWizard::Load(PictureControl* control, const QString& file) {
    RunGuarded(context_.Dialogs, [&] {
        control->Load(
            ResourcePath(context_.ProgramFolder, QStringLiteral("GraphicRes\\Wizard\\") + file));
    });
}

void TWizard::showEvent(QShowEvent* event) {
    // Only shows made by the program reset the wizard; a spontaneous show keeps the page and
    // selection.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TWizard::FormShow() {
    setFixedSize(WizardWidth, WizardHeight);
    if (anchor_)
        move(anchor_->pos() + OffsetFromStartWindow);
    // Every showing starts on page 1.
    wizardPage_ = 1;
    SelectPage(wizardPage_);
    // ListBox1Click is also called directly because setCurrentRow(0) emits currentRowChanged only
    // when the row changes. If row 0 was already current, the preview would otherwise not be
    // refreshed.
    if (ListBox1->count() > 0) {
        ListBox1->setCurrentRow(0);
        ListBox1Click();
    }
}

void TWizard::SelectPage(int page) {
    // Pages other than 1 and 2 do nothing. The background picture is reloaded on each switch.
    if (page == 1) {
        Panel1->raise();
        Load(Image1, QStringLiteral("Panel01.jpg"));
    } else if (page == 2) {
        Panel2->raise();
        Load(Image2, QStringLiteral("Panel02.jpg"));
    }
}

// A preview that cannot be shown gives way to the reason, so the last theme's preview never
// stands beside another theme's name; no message box interrupts browsing the list.
void TWizard::ListBox1Click() {
    const int row = ListBox1->currentRow();
    // A row with no matching theme, such as -1 after the list is cleared, leaves the preview as it
    // is.
    if (row < 0 || row >= themes_.size())
        return;
    const QString& relative = themes_[row].PreviewPath;
    // ProgramFile gives an empty path for a preview path that leads out of the program folder.
    // That case is thrown as an error so its reason is shown like a failed load.
    const QString file = ProgramFile(DataFoldersOf(context_), relative);
    try {
        if (file.isEmpty())
            throw PictureError(QStringLiteral("Cannot load %1: it leads out of the program folder")
                                   .arg(DisplayPath(relative)));
        Image4->Load(file);
    } catch (const KrelError& e) {
        Image4->ShowText(QStringLiteral("No preview: ") + e.Message, WizardPreviewFrame);
    }
}

void TWizard::Image10Click() {
    const int row = ListBox1->currentRow();
    // Next needs a chosen theme and a session.
    if (row < 0 || row >= themes_.size() || !context_.Session)
        return; // no theme to apply
    NullProgress none;
    // Without a progress window the work reports into a NullProgress, which shows nothing.
    Progress& progress = context_.ProgressWindow ? *context_.ProgressWindow : none;
    const bool applied = RunGuarded(context_.Dialogs, [&] {
        ApplyTheme(context_.Session->Album, DataFoldersOf(context_), themes_[row],
                   LoaderPageImageSize(*context_.Session), progress);
    });
    // Page 2 is reached only when ApplyTheme succeeded; after a failure the error has been shown
    // and page 1 stays.
    if (applied)
        SelectPage(++wizardPage_);
}

void TWizard::Image12Click() {
    if (!context_.Session)
        return;
    TAlbum& album = context_.Session->Album;
    // Without a choice since program start the album made or loaded last gives the layout, and
    // Hor when there was none.
    if (!IsValidOrientation(album.Orientation))
        album.Orientation = OrientationHorizontal;
    // Errors of the dialog, the building and the album view run inside it are shown with their
    // text, and the wizard goes on.
    RunGuarded(context_.Dialogs, [this] { RunPictureDialog(); });
}

void TWizard::RunPictureDialog() {
    FileDialogOptions options;
    options.Filter = PictureFilter;
    // The chosen files go straight to OpenPictureDialog1CanClose, where an empty list stands for a
    // cancelled dialog.
    OpenPictureDialog1CanClose(context_.Dialogs->OpenFiles(options));
}

void TWizard::OpenPictureDialog1CanClose(const QStringList& files) {
    if (files.isEmpty())
        return; // cancelled: page 2 stays with the album as it was
    NullProgress none;
    Progress& progress = context_.ProgressWindow ? *context_.ProgressWindow : none;
    // The album is built from the files with the loader's page image size, context_.Thumbnails and
    // the same progress choice as Image10Click.
    BuildAlbum(*context_.Session, files, LoaderPageImageSize(*context_.Session),
               context_.Thumbnails, progress);
    // The album view runs only if the context supplies one; reject follows either way.
    if (context_.ShowAlbumView)
        context_.ShowAlbumView();
    // The album view has ended the wizard's run; it stays closed however the view was left.
    reject();
}

void TWizard::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        OpenSpecialThanks(context_);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        reject(); // as Exit, on either page and whatever the wizard could read
        return;
    }
    QDialog::keyPressEvent(event);
}

void TWizard::HorMove() {
    // Hor and Ver light one at a time. Moving onto Hor puts an unpressed Ver back to Normal, while
    // a pressed Ver keeps its OnClick picture.
    if (flags_.VerHover && !flags_.VerPressed) {
        flags_.VerHover = false;
        Load(Image6, QStringLiteral("Ver Normal.jpg"));
    }
    // A Hor that is pressed or already lit is not reloaded, so a move does not load the file
    // again.
    if (!flags_.HorHover && !flags_.HorPressed) {
        flags_.HorHover = true;
        Load(Image5, QStringLiteral("Hor OnMouse.jpg"));
    }
}

void TWizard::VerMove() {
    if (flags_.HorHover && !flags_.HorPressed) {
        flags_.HorHover = false;
        Load(Image5, QStringLiteral("Hor Normal.jpg"));
    }
    if (!flags_.VerHover && !flags_.VerPressed) {
        flags_.VerHover = true;
        Load(Image6, QStringLiteral("Ver OnMouse.jpg"));
    }
}

// Pressing works like a radio pair: Hor shows OnClick, and a pressed Ver goes back to Normal and
// is no longer pressed. The orientation itself is set by OnClick.
void TWizard::HorPress() {
    flags_.HorPressed = true;
    Load(Image5, QStringLiteral("Hor OnClick.jpg"));
    if (flags_.VerPressed) {
        Load(Image6, QStringLiteral("Ver Normal.jpg"));
        flags_.VerPressed = false;
    }
}

void TWizard::VerPress() {
    flags_.VerPressed = true;
    Load(Image6, QStringLiteral("Ver OnClick.jpg"));
    if (flags_.HorPressed) {
        Load(Image5, QStringLiteral("Hor Normal.jpg"));
        flags_.HorPressed = false;
    }
}

void TWizard::Page1Move() {
    // Only page 1's Exit and Next are reset here.
    if (flags_.ExitHover) {
        Load(Image3, QStringLiteral("Exit Normal.jpg"));
        flags_.ExitHover = false;
    }
    if (flags_.NextHover) {
        Load(Image10, QStringLiteral("Next Normal.jpg"));
        flags_.NextHover = false;
    }
}

void TWizard::Page2Move() {
    if (flags_.ExitHover) {
        Load(Image11, QStringLiteral("Exit Normal.jpg"));
        flags_.ExitHover = false;
    }
    if (flags_.NextHover) {
        Load(Image12, QStringLiteral("Next Normal.jpg"));
        flags_.NextHover = false;
    }
    if (flags_.BackHover) {
        Load(Image13, QStringLiteral("Back Normal.jpg"));
        flags_.BackHover = false;
    }
    // A pressed orientation keeps its OnClick picture as the mark of the choice.
    if (flags_.HorHover && !flags_.HorPressed) {
        flags_.HorHover = false;
        Load(Image5, QStringLiteral("Hor Normal.jpg"));
    }
    if (flags_.VerHover && !flags_.VerPressed) {
        flags_.VerHover = false;
        Load(Image6, QStringLiteral("Ver Normal.jpg"));
    }
}
