/*
 * Builds a frameless preferences window in four parts and connects each control to a handler that
 * reads or writes the settings folder through the themes helpers. The theme group passes a
 * Theme.ini path, picked with Browse, to install or uninstall, then calls back so the wizard
 * rereads its list. The slideshow and size groups keep their edits in the controls until Apply
 * writes them, and Apply is enabled only while there is something unwritten. Book size is written
 * as soon as it is chosen. Each settings call runs under RunGuarded, so a failure is reported
 * through the dialogs and the window stays open.
 */
#include "themes/ui/Preferences.h"

#include "platform/FileNames.h"
#include "platform/ProgramFolder.h"
#include "platform/TextLines.h"
#include "platform/ui/GenericErrors.h"
#include "themes/BookSettings.h"
#include "themes/Settings.h"
#include "themes/SizeFields.h"
#include "themes/ThemeInstall.h"
#include "themes/Themes.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// paintEvent draws its border along this fixed size. The wizard places itself with the same offset
// from the start window, so both windows open at the same spot.
constexpr QSize WindowSize(500, 350);
constexpr QPoint OffsetFromStartWindow(105, 33);
// The slide interval range in seconds that the arrows keep: stepping down from 2 stays at 2, and
// stepping up from 120 stays at 120. Apply writes the field's text as it stands.
constexpr int IntervalMin = 2;
constexpr int IntervalMax = 120;

QLabel* AddLabel(QWidget* parent, const QString& text, int x, int y) {
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    // The label is sized to its text, so callers give only its top-left corner.
    label->adjustSize();
    return label;
}

QPushButton* AddButton(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* button = new QPushButton(text, parent);
    button->setGeometry(geometry);
    button->setAutoDefault(false); // Enter in a field presses nothing
    return button;
}

QLineEdit* AddEdit(QWidget* parent, const QRect& geometry) {
    auto* edit = new QLineEdit(parent);
    edit->setGeometry(geometry);
    return edit;
}

} // namespace

// The groups are built before FormCreate because FormCreate fills ListBox1. The slideshow and
// book-size values come later, from FormShow on each showing.
TPreferences::TPreferences(const AppContext& context, QWidget* anchor,
                           std::function<void()> readThemes, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), context_(context), anchor_(anchor),
      readThemes_(std::move(readThemes)) {
    setWindowTitle(QStringLiteral("Preferences"));
    // Without autoFill the palette's white Window colour would not be painted behind the frameless
    // window.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    QFont font = this->font(); // the window's controls use the small 8-point face
    font.setPointSize(8);
    setFont(font);
    setFixedSize(WindowSize);
    BuildThemeGroup();
    BuildSlideshowGroup();
    BuildSizeGroup();
    BuildBookSize();
    Button4 = AddButton(this, QStringLiteral("Close"), QRect(409, 316, 83, 26));
    // Close accepts, which goes through done and so empties the chosen Theme.ini path.
    connect(Button4, &QPushButton::clicked, this, &QDialog::accept);
    FormCreate();
}

void TPreferences::BuildThemeGroup() {
    auto* group = new QGroupBox(QStringLiteral("Add or remove theme:"), this);
    group->setGeometry(8, 6, 484, 76);
    AddLabel(group, QStringLiteral("Choise path to Theme.ini"), 12, 22);
    Edit1 = AddEdit(group, QRect(12, 42, 252, 24));
    // The path comes only from Browse, never from typing. Add and Remove act on it and do nothing
    // while it is empty.
    Edit1->setEnabled(false);
    Button1 = AddButton(group, QStringLiteral("Browse"), QRect(272, 41, 66, 26));
    Button2 = AddButton(group, QStringLiteral("Add"), QRect(342, 41, 66, 26));
    Button3 = AddButton(group, QStringLiteral("Remove"), QRect(412, 41, 62, 26));
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
}

void TPreferences::BuildSlideshowGroup() {
    auto* group = new QGroupBox(QStringLiteral("Slideshow settings:"), this);
    group->setGeometry(8, 88, 190, 220);
    RadioButton1 = new QRadioButton(QStringLiteral("Forward"), group);
    RadioButton1->setGeometry(12, 24, 120, 20);
    RadioButton2 = new QRadioButton(QStringLiteral("Backward"), group);
    RadioButton2->setGeometry(12, 48, 120, 20);
    AddLabel(group, QStringLiteral("Choose interval between slides,"), 12, 80);
    AddLabel(group, QStringLiteral("maximum 120 seconds:"), 12, 98);
    Edit2 = AddEdit(group, QRect(12, 122, 56, 24));
    // This holds until FormShow puts the saved interval text here.
    Edit2->setText(QString::number(interval_));
    UpDownUp = new QToolButton(group);
    UpDownUp->setArrowType(Qt::UpArrow);
    UpDownUp->setGeometry(68, 122, 18, 12);
    UpDownDown = new QToolButton(group);
    UpDownDown->setArrowType(Qt::DownArrow);
    UpDownDown->setGeometry(68, 134, 18, 12);
    AddLabel(group, QStringLiteral("Sec"), 94, 126);
    Button6 = AddButton(group, QStringLiteral("Default"), QRect(12, 180, 80, 26));
    Button5 = AddButton(group, QStringLiteral("Apply"), QRect(98, 180, 80, 26));
    // Choosing a direction only enables Apply; nothing is written until Apply is pressed.
    connect(RadioButton1, &QRadioButton::clicked, this, [this] { Button5->setEnabled(true); });
    connect(RadioButton2, &QRadioButton::clicked, this, [this] { Button5->setEnabled(true); });
    // Each arrow steps the interval by one second; UpDown1Click first takes any number typed in
    // the field.
    connect(UpDownUp, &QToolButton::clicked, this, [this] { UpDown1Click(1); });
    connect(UpDownDown, &QToolButton::clicked, this, [this] { UpDown1Click(-1); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
}

void TPreferences::BuildSizeGroup() {
    auto* group = new QGroupBox(QStringLiteral("Save in picture settings:"), this);
    group->setGeometry(206, 88, 286, 220);
    AddLabel(group, QStringLiteral("Enter width in pixels:"), 12, 26);
    Edit4 = AddEdit(group, QRect(146, 22, 64, 24));
    AddLabel(group, QStringLiteral("Enter heigh in pixels:"), 12, 56);
    Edit3 = AddEdit(group, QRect(146, 52, 64, 24));
    SpeedButton1 = AddButton(group, QStringLiteral("Add"), QRect(218, 21, 56, 26));
    SpeedButton2 = AddButton(group, QStringLiteral("Del"), QRect(218, 51, 56, 26));
    ListBox1 = new QListWidget(group);
    ListBox1->setGeometry(12, 84, 122, 92);
    AddLabel(group, QStringLiteral("User info:"), 142, 84);
    Memo1 = new QPlainTextEdit(group);
    Memo1->setGeometry(142, 100, 132, 76);
    Memo1->setPlainText(QStringLiteral("Min height and width\n= 100 pixels;\nMax height and width\n"
                                       "= 9999 pixels\nHeigh : width = 3 : 2"));
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setEnabled(false);
    Button7 = AddButton(group, QStringLiteral("Default"), QRect(12, 184, 84, 26));
    Button8 = AddButton(group, QStringLiteral("Apply"), QRect(104, 184, 84, 26));
    // Apply starts disabled. Add, Del and Default enable it, since each leaves the list different
    // from the saved one.
    Button8->setEnabled(false);
    // Key presses in the width and height fields go through eventFilter, where SizeFieldKey may
    // accept, rewrite or drop each one and set the other field.
    Edit3->installEventFilter(this);
    Edit4->installEventFilter(this);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
}

void TPreferences::BuildBookSize() {
    AddLabel(this, QStringLiteral("Book size:"), 16, 322);
    BookSizeBox = new QComboBox(this);
    BookSizeBox->setObjectName(QStringLiteral("BookSizeBox"));
    BookSizeBox->setGeometry(84, 316, 140, 26);
    BookSizeBox->addItem(QStringLiteral("classic"), int(BookSize::Classic));
    BookSizeBox->addItem(QStringLiteral("fill the screen"), int(BookSize::FillScreen));
    BookSizeBox->setToolTip(
        QStringLiteral("How large the album is shown on screens from 1920 x 1200 up"));
    // activated fires only on a choice made by the user, so FormShow's setCurrentIndex writes
    // nothing back. A choice is written at once, with no Apply.
    connect(BookSizeBox, &QComboBox::activated, this, [this] {
        RunGuarded(context_.Dialogs, [this] {
            WriteBookSize(SettingsFolderOf(context_),
                          static_cast<BookSize>(BookSizeBox->currentData().toInt()));
        });
    });
}

void TPreferences::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    QPainter p(this); // a thin edge, as the window has no border of its own
    p.setPen(QColor(160, 160, 160));
    // The rectangle is shrunk by one because a one-pixel outline covers one pixel more than the
    // rectangle's size. For the 500 x 350 window, the adjusted 499 x 349 rectangle draws columns 0
    // to 499 and rows 0 to 349, the last pixels inside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TPreferences::FormCreate() {
    // The sizes are read once, when the window is built. After that the list keeps the user's
    // edits across showings until Apply or Default replaces them.
    RunGuarded(context_.Dialogs,
               [this] { ListBox1->addItems(ReadPictureSizes(SettingsFolderOf(context_))); });
}

void TPreferences::showEvent(QShowEvent* event) {
    // Only shows made by the program reload the settings. A spontaneous show, such as the window
    // system restoring the window, keeps what is being edited.
    if (!event->spontaneous())
        FormShow();
    QDialog::showEvent(event);
}

void TPreferences::FormShow() {
    setFixedSize(WindowSize);
    // Without an anchor the window stays where it was.
    if (anchor_)
        move(anchor_->pos() + OffsetFromStartWindow);
    // Direction and interval come back as stored; any setting that is not forward checks
    // RadioButton2.
    RunGuarded(context_.Dialogs, [this] {
        const SlideSettingsText settings = ReadSlideSettingsText(SettingsFolderOf(context_));
        (settings.Forward ? RadioButton1 : RadioButton2)->setChecked(true);
        Edit2->setText(settings.Interval);
    });
    // The controls now hold the saved values, so there is nothing to apply.
    Button5->setEnabled(false);
    const BookSize book = ReadBookSize(SettingsFolderOf(context_));
    // findData gives -1 when the stored size matches neither item, and the box then shows no
    // choice.
    BookSizeBox->setCurrentIndex(BookSizeBox->findData(int(book)));
}

void TPreferences::done(int result) {
    Edit1->clear(); // every close empties the chosen Theme.ini
    QDialog::done(result);
}

void TPreferences::keyPressEvent(QKeyEvent* event) {
    // F1 without modifiers opens the thanks window instead of reaching QDialog. Every other key,
    // Escape included, gets the dialog's own handling.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        OpenSpecialThanks(context_);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TPreferences::Button1Click() {
    FileDialogOptions options;
    options.Filter = QStringLiteral("Theme.ini|Theme.ini");
    // The dialog opens on the file chosen last. lastThemeFile_ keeps that name across showings,
    // even though done clears Edit1.
    options.FileName = lastThemeFile_;
    // Without a dialogs service there is no file dialog, and Edit1 stays as it is.
    if (!context_.Dialogs)
        return;
    const QString chosen = context_.Dialogs->OpenFile(options);
    if (!chosen.isEmpty())
        lastThemeFile_ = chosen;
    // A cancelled dialog still holds the name chosen last.
    if (!lastThemeFile_.isEmpty())
        Edit1->setText(lastThemeFile_);
}

// The callback runs after every add or remove, whether or not anything changed, so the wizard's
// list follows the catalogue. The window closes only when the change took effect.
void TPreferences::AfterThemeChange(bool closeWindow) {
    if (readThemes_)
        readThemes_();
    if (closeWindow)
        accept();
}

void TPreferences::Button2Click() {
    if (Edit1->text().isEmpty())
        return;
    RunGuarded(context_.Dialogs, [this] {
        // InstallTheme asks this when the theme's folder already exists. Only a Yes answer
        // replaces the folder; any other answer keeps it.
        const auto confirm = [this](const QString& folder) {
            return context_.Dialogs->Message(
                       QStringLiteral("The theme folder %1 is there already. Replace it with the "
                                      "files of this theme?")
                           .arg(DisplayPath(folder)),
                       MessageKind::Confirmation,
                       MessageButtons::YesNoDefaultNo) == MessageResult::Yes;
        };
        const InstallThemeResult result = InstallTheme(SettingsFolderOf(context_), Edit1->text(),
                                                       DataFoldersOf(context_), confirm);
        // Apart from AlreadyExists, a result other than Added leaves the window open with no
        // message from this method.
        if (result == InstallThemeResult::AlreadyExists)
            context_.Dialogs->Message(QStringLiteral("Such theme already exists"),
                                      MessageKind::Information);
        AfterThemeChange(result == InstallThemeResult::Added);
    });
}

void TPreferences::Button3Click() {
    if (Edit1->text().isEmpty())
        return;
    RunGuarded(context_.Dialogs, [this] {
        const RemoveThemeResult result =
            UninstallTheme(SettingsFolderOf(context_), Edit1->text(), DataFoldersOf(context_));
        // A name that is only a picture path of some theme removes nothing: the same answer as
        // for a name that is nowhere.
        const bool removed = result.Dropped > 0;
        // Only a positive Dropped counts as a removal and closes the window.
        if (!removed)
            context_.Dialogs->Message(QStringLiteral("There is no such theme"),
                                      MessageKind::Information);
        AfterThemeChange(removed);
    });
}

// Typed text that parses becomes the new starting value, held to 2..120, before the step is added.
// Text that does not parse leaves the last arrow value in place. For example, 150 with Up gives
// 120, 7 with Down gives 6, and abc with Up after 5 gives 6.
void TPreferences::UpDown1Click(int step) {
    bool ok = false;
    const int typed = Edit2->text().toInt(&ok);
    if (ok)
        interval_ = std::clamp(typed, IntervalMin, IntervalMax);
    interval_ = std::clamp(interval_ + step, IntervalMin, IntervalMax);
    Edit2->setText(QString::number(interval_));
    Button5->setEnabled(true);
}

// Default only puts forward and the default interval into the controls; Apply must still write
// them. interval_ is left alone because the next arrow click reads Edit2 first.
void TPreferences::Button6Click() {
    RadioButton1->setChecked(true);
    Edit2->setText(DefaultSlideInterval);
    Button5->setEnabled(true);
}

// The interval is written as the field's text. Apply is disabled only after a successful write, so
// a failed write can be tried again.
void TPreferences::Button5Click() {
    RunGuarded(context_.Dialogs, [this] {
        WriteSlideSettings(SettingsFolderOf(context_), RadioButton1->isChecked(), Edit2->text());
        Button5->setEnabled(false);
    });
}

bool TPreferences::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the two size fields are filtered; every other event goes to QDialog.
    if ((watched == Edit3 || watched == Edit4) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        QChar typed;
        // Backspace types no text, so it is passed on as BackspaceKey for SizeFieldKey to
        // recognise. Only the first character of any other key's text is judged.
        if (key->key() == Qt::Key_Backspace)
            typed = BackspaceKey;
        else if (!key->text().isEmpty())
            typed = key->text().front();
        else
            return false; // caret and other keys that type nothing work as usual
        return SizeKeyPress(static_cast<QLineEdit*>(watched), typed);
    }
    return QDialog::eventFilter(watched, event);
}

// Returns true when the key is discarded.
bool TPreferences::SizeKeyPress(QLineEdit* field, QChar key) {
    // Edit3 is the height and Edit4 the width. The partner is the other field, whose text
    // SizeFieldKey may rewrite together with this one.
    const SizeField which = field == Edit3 ? SizeField::Height : SizeField::Width;
    QLineEdit* partner = field == Edit3 ? Edit4 : Edit3;
    SizeKeyOutcome outcome;
    // If SizeFieldKey fails, the failure is reported and the key is dropped, leaving both fields
    // unchanged.
    if (!RunGuarded(context_.Dialogs, [&] { outcome = SizeFieldKey(which, field->text(), key); }))
        return true;
    // Each text is set only when the outcome carries one. LetThrough decides separately whether
    // the key itself still reaches the field.
    if (outcome.FieldText)
        field->setText(*outcome.FieldText);
    if (outcome.Partner)
        partner->setText(*outcome.Partner);
    return !outcome.LetThrough;
}

void TPreferences::SpeedButton1Click() {
    RunGuarded(context_.Dialogs, [this] {
        const int h = ParseInt(Edit3->text());
        const int w = ParseInt(Edit4->text());
        const auto outside = [](int v) { return v < PictureSizeMin || v > PictureSizeMax; };
        // Both sides must lie within PictureSizeMin..PictureSizeMax, or an error is shown and
        // nothing is added.
        if (outside(h) || outside(w)) {
            context_.Dialogs->Message(QStringLiteral("Invalid property value"), MessageKind::Error);
            return;
        }
        // An entry reads the width and height as typed, then both divided by PixelsPerCentimetre
        // in integer division, so any remainder is dropped.
        ListBox1->addItem(QStringLiteral("%1x%2 - %3x%4")
                              .arg(Edit4->text(), Edit3->text())
                              .arg(w / PixelsPerCentimetre)
                              .arg(h / PixelsPerCentimetre));
        Button8->setEnabled(true);
    });
}

void TPreferences::SpeedButton2Click() {
    const int row = ListBox1->currentRow();
    // A current row that is not selected counts as no choice. Because each delete sets the current
    // row to -1, a second Del without a new pick warns again.
    if (row < 0 || !ListBox1->item(row)->isSelected()) {
        if (context_.Dialogs)
            context_.Dialogs->Message(QStringLiteral("Nothing is choosed"), MessageKind::Warning);
        return;
    }
    Button8->setEnabled(true);
    // takeItem hands ownership of the item to the caller, so it is deleted here.
    delete ListBox1->takeItem(row);
    ListBox1->setCurrentRow(-1);
}

void TPreferences::Button7Click() {
    Button8->setEnabled(true);
    // The whole list is replaced by the defaults, user entries included; nothing is saved until
    // Apply.
    ListBox1->clear();
    ListBox1->addItems(DefaultPictureSizes());
}

void TPreferences::Button8Click() {
    // Sizes are saved in list order, as their display text.
    QStringList sizes;
    for (int i = 0; i < ListBox1->count(); ++i)
        sizes << ListBox1->item(i)->text();
    RunGuarded(context_.Dialogs, [&] {
        WritePictureSizes(SettingsFolderOf(context_), sizes);
        // The fields are emptied and Apply disabled only after a successful write, so after a
        // failure the edits stay for another try.
        Edit3->clear();
        Edit4->clear();
        Button8->setEnabled(false);
    });
}
