/*
 * Dialog that picks a folder from a directory tree and adds its pictures to the session's album.
 * The constructor builds a tree over the whole file system showing folders only. Execute clears
 * the previous results, reselects the start folder when the album has pictures, then runs the
 * dialog. OK scans the selected folder, drops the files the album already holds while counting
 * them in duplicates_, and passes the rest to AddPictures, keeping what it skipped for the caller.
 * Close rejects and adds nothing.
 */
#include "view/ui/AddFolder.h"

#include "album/Geometry.h"
#include "platform/ProgramFolder.h"
#include "view/FolderScan.h"
#include "view/ui/HelpWindow.h"

#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeView>

namespace {

constexpr QSize DialogSize(325, 330);
constexpr QRect TreeGeometry(7, 8, 310, 220);
constexpr QRect CheckGeometry(7, 238, 310, 20);
constexpr QRect OkGeometry(84, 272, 75, 25);
constexpr QRect CloseGeometry(166, 272, 75, 25);

} // namespace

TAddFolder::TAddFolder(const AppContext& context, const QString& startFolder, QWidget* parent)
    : QDialog(parent), context_(context) {
    setWindowTitle(QStringLiteral("AddFolder"));
    setFixedSize(DialogSize);
    setObjectName(QStringLiteral("AddFolder"));

    model_ = new QFileSystemModel(this);
    // Folders and drives only, hidden ones included, without the . and .. entries.
    model_->setFilter(QDir::AllDirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QDir::rootPath());
    ShellTreeView1 = new QTreeView(this);
    ShellTreeView1->setGeometry(TreeGeometry);
    ShellTreeView1->setModel(model_);
    ShellTreeView1->setHeaderHidden(true);
    // Only the name column stays visible.
    for (int column = 1; column < model_->columnCount(); ++column)
        ShellTreeView1->hideColumn(column);
    ShellTreeView1->setRootIndex(model_->index(QDir::rootPath()));

    CheckBox1 = new QCheckBox(QStringLiteral("Recurse subdirectories"), this);
    CheckBox1->setGeometry(CheckGeometry);
    CheckBox1->setChecked(true);

    // A stray Enter closes rather than adding a whole folder tree; OK takes Enter only while it
    // has the focus.
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setGeometry(OkGeometry);
    Button2 = new QPushButton(QStringLiteral("Close"), this);
    Button2->setGeometry(CloseGeometry);
    Button2->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &TAddFolder::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // SelectFolder ignores a path the model has no index for, so the tree may open with nothing
    // selected.
    SelectFolder(startFolder.isEmpty() ? StartFolder() : startFolder);
}

QString TAddFolder::StartFolder() const {
    // With no session, a default-constructed album stands in so that AddFolderStart still gets
    // one; the Pictures and home folders are passed as its other arguments.
    static const TAlbum none;
    const TAlbum& album = context_.Session != nullptr ? context_.Session->Album : none;
    return AddFolderStart(album, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                          QDir::homePath());
}

QString TAddFolder::SelectedFolder() const {
    const QModelIndex index = ShellTreeView1->currentIndex();
    return index.isValid() ? model_->filePath(index) : QString();
}

void TAddFolder::SelectFolder(const QString& path) {
    const QModelIndex index = model_->index(path);
    if (!index.isValid())
        return;
    ShellTreeView1->setCurrentIndex(index);
    ShellTreeView1->scrollTo(index);
}

int TAddFolder::Execute() {
    skipped_.clear(); // an earlier OK's files are no news after this run
    duplicates_ = 0;
    // The start folder is selected again only when the album holds pictures; otherwise the
    // selection left by the last run stays.
    if (context_.Session != nullptr && !context_.Session->Album.Fotos.isEmpty())
        SelectFolder(StartFolder());
    return exec();
}

void TAddFolder::Button1Click() {
    // Results are reset before scanning, so a run with no folder or no session reports nothing
    // from an earlier OK.
    skipped_.clear();
    duplicates_ = 0;
    const QString folder = SelectedFolder();
    if (!folder.isEmpty() && context_.Session != nullptr) {
        const bool recurse = CheckBox1->isChecked();
        AlbumSession& session = *context_.Session;
        const QStringList files =
            NotInAlbum(ScanFolder(folder, recurse), session.Album, &duplicates_);
        // The page height is passed before the width.
        const QSize pageImage = PageImageSize({session.PageHeight, session.PageWidth});
        // The recursive scan may be long: it shows the progress window.
        skipped_ =
            AddPictures(session, files, pageImage, recurse ? context_.ProgressWindow : nullptr);
    }
    // accept() runs even when nothing was added.
    accept();
}

void TAddFolder::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        (void)ShowSpecialThanksOver(this, context_.ProgramFolder); // over the album view
        return;
    }
    QDialog::keyPressEvent(event);
}

void TAddFolder::showEvent(QShowEvent* event) {
    // Each time it is shown, the dialog is centred on the primary screen's free area.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    QDialog::showEvent(event);
    ShellTreeView1->setFocus();
    // The selection is scrolled to the centre after showing, once the tree has its size.
    if (const QModelIndex index = ShellTreeView1->currentIndex(); index.isValid())
        ShellTreeView1->scrollTo(index, QAbstractItemView::PositionAtCenter);
}
