/*
 * Tests the edit menu commands of EditCommands: adding pictures through a file dialog or the
 * add-folder dialog, deleting one or all pictures, editing a note, turning a picture and setting
 * it as desktop wallpaper. The fixture gives the commands scripted dialogs, a progress window that
 * shows nothing and a session, and counts the two callbacks it passes in, one for a redraw and one
 * for showing the page again. Dialog answers are queued before a command runs; modal dialogs are
 * driven by a zero timer that clicks their buttons once their event loop starts.
 */
#include "view/ui/EditCommands.h"

#include "album/Album.h"
#include "pictures/PictureIO.h"
#include "platform/Progress.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ScriptedDialogs.h"
#include "view/ui/AddFolder.h"
#include "view/ui/ChangeNotes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Gives an empty array when the file cannot be opened, so comparing a missing copy with a real
// file fails.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class EditCommandsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    TempProgramFolder program;
    ScriptedDialogs dialogs;
    NullProgress progress;
    AlbumSession session;
    QWidget view;
    int redraws = 0, pageShows = 0;
    QVector<DesktopWallpaper> applied;
    std::unique_ptr<EditCommands> commands;

    void SetUp() override {
        session.PageHeight = 499;
        // Fixed page size and horizontal orientation for every test.
        session.PageWidth = 332;
        session.Album.Orientation = OrientationHorizontal;
        AppContext context;
        context.ProgramFolder = program.Path();
        context.Dialogs = &dialogs;
        context.ProgressWindow = &progress;
        context.Session = &session;
        // The first callback counts redraws, the second counts times the page is shown again.
        commands = std::make_unique<EditCommands>(
            context, &view, [this] { ++redraws; }, [this] { ++pageShows; });
        // The wallpaper key file and folder point into the temporary folder, and ApplyWallpaper
        // only records its argument, so no test touches the real desktop.
        commands->WallpaperKeyFile = dir.filePath("desktop.ini");
        commands->WallpaperFolder = dir.filePath("data/wallpaper");
        commands->ApplyWallpaper = [this](const DesktopWallpaper& w) { applied.push_back(w); };
    }
    QStringList Pictures(int n, const QString& prefix = QStringLiteral("p")) {
        QStringList files;
        for (int i = 0; i < n; ++i)
            files << WritePicture(dir.filePath(QStringLiteral("%1%2.jpg").arg(prefix).arg(i)), 40,
                                  30);
        return files;
    }
    // Queues the file list as the dialog's answer before running the command that opens it.
    void AddViaDialog(const QStringList& files) {
        dialogs.FilesAnswers.enqueue(files);
        commands->AddPictures();
    }
};

} // namespace

TEST_F(EditCommandsTest, AddPicturesFollowsTheDialogsRememberedFile) {
    // A first cancel stops at once.
    commands->AddPictures();
    EXPECT_EQ(pageShows, 1) << "the page the dialog covered is drawn again";
    EXPECT_EQ(redraws, 0);
    ASSERT_EQ(dialogs.FileDialogs.size(), 1);
    // The filter string is checked exactly as the dialog receives it.
    EXPECT_EQ(dialogs.FileDialogs[0].Filter,
              "All (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp*|JPEG Image File (*.jpg)|*.jpg|"
              "JPEG Image File (*.jpeg)|*.jpeg|Bitmaps (*.bmp)|*.bmp");

    const QStringList files = Pictures(3);
    session.CurrentSpread = 1;
    AddViaDialog(files);
    EXPECT_EQ(session.Album.Count, 3);
    EXPECT_EQ(session.CurrentSpread, 0);
    EXPECT_EQ(redraws, 1);

    // A cancel after a choice adds nothing but lays out and returns to the front cover.
    session.CurrentSpread = 2;
    // No answer queued again: the dialog opens at the first file of the last choice, and the
    // cancel still counts a redraw and resets the spread.
    commands->AddPictures();
    EXPECT_EQ(dialogs.FileDialogs.last().FileName, files.first());
    EXPECT_EQ(session.Album.Count, 3);
    EXPECT_EQ(session.CurrentSpread, 0);
    EXPECT_EQ(redraws, 2);
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST_F(EditCommandsTest, SkippedFilesAreNamedInOneMessageAfterwards) {
    const QStringList good = Pictures(2);
    const QString bad = WriteBytes(dir.filePath("bad.jpg"), "nothing");
    // The unreadable file sits between two good ones; both good files are added and one message
    // names the bad one.
    AddViaDialog({good[0], bad, good[1]});
    EXPECT_EQ(session.Album.Count, 2);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].Text.contains(bad));
}

// The question defaults to No: a stray Enter keeps the album.
TEST_F(EditCommandsTest, DeleteAllAsksInRussianFirst) {
    AddViaDialog(Pictures(3));
    dialogs.MessageAnswers.enqueue(MessageResult::No);
    // Answered No: nothing deleted, and the question shown is checked word for word with its kind
    // and buttons.
    commands->DeleteAll();
    EXPECT_EQ(session.Album.Count, 3);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(dialogs.Messages[0],
              (ShownMessage{"Вы уверены, что хотите удалить все фотографии из альбома?",
                            MessageKind::Confirmation, MessageButtons::YesNoDefaultNo}));
    // No answer queued, so the dialog closes with its default button, which is No.
    commands->DeleteAll(); // closed with its default button
    EXPECT_EQ(session.Album.Count, 3);
    const int before = redraws;
    dialogs.MessageAnswers.enqueue(MessageResult::Yes);
    commands->DeleteAll();
    EXPECT_EQ(session.Album.Count, 0);
    EXPECT_EQ(redraws, before + 1);
}

TEST_F(EditCommandsTest, DeletePictureAndNoteActOnTheSelectedPicture) {
    const QStringList files = Pictures(3);
    AddViaDialog(files);
    session.SelectedFoto = 1;
    // The zero timer fires once an event loop runs, which here is the notes dialog's loop inside
    // EditNote, so the text is typed and the button clicked while the dialog is open.
    QTimer::singleShot(0, &commands->NotesDialog(), [this] {
        commands->NotesDialog().Edit1->setText("sunset");
        commands->NotesDialog().Button1->click();
    });
    commands->EditNote();
    EXPECT_EQ(session.Album.Fotos[1].Note, "sunset");
    session.SelectedFoto = 0;
    // Deleting entry 0 moves the entry that had the note to index 0, note and all.
    commands->DeletePicture();
    ASSERT_EQ(session.Album.Count, 2);
    EXPECT_EQ(session.Album.Fotos[0].FileName, files[1]);
    EXPECT_EQ(session.Album.Fotos[0].Note, "sunset");
}

TEST_F(EditCommandsTest, TransformRedrawsOnlyWhenTheFileWasRewritten) {
    const QStringList files = Pictures(2);
    AddViaDialog(files);
    session.SelectedFoto = 1;
    const int before = redraws;
    // A 40 by 30 picture turned a quarter becomes 30 by 40 on disk and in the entry, with one
    // redraw.
    commands->Transform(PictureTransform::Rotate90CW);
    EXPECT_EQ(ReadPictureSize(files[1]), QSize(30, 40));
    EXPECT_EQ(session.Album.Fotos[1].PictureSize, QSize(30, 40));
    EXPECT_EQ(redraws, before + 1);

    QFile::remove(files[1]);
    // The file is gone, so the turn fails: no redraw, and one error message that names the file.
    commands->Transform(PictureTransform::Rotate180);
    EXPECT_EQ(redraws, before + 1);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(dialogs.Messages[0].Kind, MessageKind::Error);
    EXPECT_TRUE(dialogs.Messages[0].Text.contains(files[1]));
}

TEST_F(EditCommandsTest, WallpaperTakesOnlyBitmapsAndShowsACopyWithExactlyItsStyle) {
    // An upper-case .BMP extension still counts as a bitmap.
    const QString bmp = WritePicture(dir.filePath("wall.BMP"), 40, 30);
    AddViaDialog({Pictures(1)[0], bmp});
    session.SelectedFoto = 0;
    // Entry 0 is a JPEG, so the command refuses it with an information message, calls nothing and
    // writes no key file.
    commands->Wallpaper(WallpaperCommand::Stretch);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(dialogs.Messages[0], (ShownMessage{"This is file not bitmap",
                                                 MessageKind::Information, MessageButtons::Yes}));
    EXPECT_TRUE(applied.isEmpty()) << "a refused picture changes nothing";
    EXPECT_FALSE(QFile::exists(commands->WallpaperKeyFile));

    session.SelectedFoto = 1;
    for (const WallpaperCommand command : {WallpaperCommand::Tiled, WallpaperCommand::Stretch}) {
        commands->Wallpaper(command);
        ASSERT_FALSE(applied.isEmpty());
        EXPECT_TRUE(applied.last().Path.startsWith(commands->WallpaperFolder + "/"));
        // The applied path is a byte-for-byte copy of the bitmap inside WallpaperFolder, with Tile
        // and Stretch set to match the command.
        EXPECT_EQ(ReadBytes(applied.last().Path), ReadBytes(bmp)) << "a copy of the picture";
        EXPECT_EQ(applied.last().Tile, command == WallpaperCommand::Tiled);
        EXPECT_EQ(applied.last().Stretch, command == WallpaperCommand::Stretch);
    }
    EXPECT_EQ(dialogs.Messages.size(), 1);

    // A desktop that does not take it: its message, and the shown copy stays as it was.
    const DesktopWallpaper shown = applied.last();
    // A desktop that refuses: the thrown WallpaperError's text becomes an error message unchanged.
    commands->ApplyWallpaper = [](const DesktopWallpaper&) {
        throw WallpaperError("Cannot set the wallpaper: no desktop here");
    };
    commands->Wallpaper(WallpaperCommand::Tiled);
    ASSERT_EQ(dialogs.Messages.size(), 2);
    EXPECT_EQ(dialogs.Messages[1].Kind, MessageKind::Error);
    EXPECT_EQ(dialogs.Messages[1].Text, "Cannot set the wallpaper: no desktop here");
    // After the failed attempt the folder holds only the file of the copy shown before it.
    EXPECT_EQ(QDir(commands->WallpaperFolder).entryList(QDir::Files),
              QStringList{QFileInfo(shown.Path).fileName()});
}

TEST_F(EditCommandsTest, AddFolderReturnsToTheFrontCoverAndClearsTheSavedFlag) {
    Pictures(2, "folder");
    // SelectFolder sets the dialog's folder before it opens; clicking Button1 adds the folder's
    // pictures.
    commands->AddFolderDialog().SelectFolder(dir.path());
    session.AlbumSaved = true;
    session.CurrentSpread = 3;
    QTimer::singleShot(0, &commands->AddFolderDialog(),
                       [this] { commands->AddFolderDialog().Button1->click(); });
    commands->AddFolder();
    EXPECT_EQ(session.Album.Count, 2);
    EXPECT_EQ(session.CurrentSpread, 0);
    EXPECT_FALSE(session.AlbumSaved);
    EXPECT_EQ(redraws, 1);
}

// A second run starts in the folder of the last picture added, and OK there adds no picture
// twice: the closing message says how many it left out.
TEST_F(EditCommandsTest, AddFolderStartsAtTheLastPictureAndAddsNoPictureTwice) {
    const QStringList files = Pictures(2, "folder");
    TAddFolder& folder = commands->AddFolderDialog();
    folder.SelectFolder(dir.path());
    QTimer::singleShot(0, &folder, [&folder] { folder.Button1->click(); });
    commands->AddFolder();
    ASSERT_EQ(session.Album.Count, 2);
    EXPECT_TRUE(dialogs.Messages.isEmpty());

    // Another folder is selected, yet the dialog opens at the folder of the last picture added,
    // which the timer records in started.
    folder.SelectFolder(QDir::rootPath());
    Pictures(1, "later");
    QString started;
    QTimer::singleShot(0, &folder, [&] {
        started = folder.SelectedFolder();
        folder.Button1->click();
    });
    commands->AddFolder();
    EXPECT_EQ(started, QFileInfo(files.last()).absolutePath());
    EXPECT_EQ(session.Album.Count, 3) << "only the new picture";
    // The two pictures already in the album are counted in one information message instead of
    // being added again.
    EXPECT_EQ(dialogs.Messages,
              (QVector<ShownMessage>{{"2 pictures of the folder are already in the album and "
                                      "were not added again.",
                                      MessageKind::Information, MessageButtons::Yes}}));
}

TEST_F(EditCommandsTest, SkippedFilesAreToldOnlyAfterTheOkThatSkippedThem) {
    Pictures(1, "folder");
    WriteBytes(dir.filePath("broken.jpg"), "not a picture");
    TAddFolder& folder = commands->AddFolderDialog();
    folder.SelectFolder(dir.path());
    QTimer::singleShot(0, &folder, [&folder] { folder.Button1->click(); });
    commands->AddFolder();
    ASSERT_EQ(dialogs.Messages.size(), 1);
    // The unreadable file is named in one warning after the OK that skipped it.
    EXPECT_EQ(dialogs.Messages[0].Kind, MessageKind::Warning);
    EXPECT_TRUE(dialogs.Messages[0].Text.contains("broken.jpg"));

    // Button2 closes the dialog without adding: no new message, the skipped list is cleared and
    // the count stays 1.
    QTimer::singleShot(0, &folder, [&folder] { folder.Button2->click(); });
    commands->AddFolder();
    EXPECT_EQ(dialogs.Messages.size(), 1) << "Close tells nothing of the earlier OK";
    EXPECT_TRUE(folder.Skipped().isEmpty());
    EXPECT_EQ(session.Album.Count, 1);
}
