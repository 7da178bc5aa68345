/*
 * Tests the note editor and the add-folder dialog against a scripted dialog service and a progress
 * window that counts its showings. The fixture points an AppContext at its own members, and each
 * test fills the session's album before it builds a dialog from that context. The tests cover
 * typing, pasting and input-method limits on notes, Apply and Cancel, F1 help, and what OK, Close
 * and Enter add to the album.
 */
#include "view/ui/AddFolder.h"
#include "view/ui/ChangeNotes.h"
#include "view/ui/HelpWindow.h"

#include "album/Album.h"
#include "platform/Progress.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// Counts how often the progress window was shown.
class CountingProgress : public NullProgress {
public:
    // Counts Show calls: the add-folder test expects 1 after a recursive add and still 1 after a
    // non-recursive one.
    int Shown = 0;
    void Show() override { ++Shown; }
};

// The context member is declared last, so it is built after and destroyed before the members whose
// addresses SetUp stores in it.
class EditDialogsTest : public ::testing::Test {
protected:
    TempProgramFolder program;
    ScriptedDialogs dialogs;
    CountingProgress progress;
    AlbumSession session;
    QStringList opened;
    AppContext context;

    void SetUp() override {
        session.PageHeight = 499;
        session.PageWidth = 332;
        session.Album.Orientation = OrientationHorizontal;
        context.ProgramFolder = program.Path();
        context.Dialogs = &dialogs;
        context.ProgressWindow = &progress;
        context.Session = &session;
        // Paths are recorded instead of opened, so the F1 test can prove that no outside document
        // was launched.
        context.OpenDocument = [this](const QString& path) { opened << path; };
    }
    // The page that F1 must show in the program's own help window for both dialogs.
    [[nodiscard]] QString HelpPage() const { return program.Path() + "Help/Special thnx.htm"; }
};

} // namespace

// The 20-character limit holds back new characters only, so deleting still works when the note is
// full.
TEST_F(EditDialogsTest, NoteFieldStopsTypingAtTwentyButTakesBackspace) {
    session.Album.Fotos.resize(2);
    session.Album.Count = 2;
    session.Album.Fotos[1].Note = QStringLiteral("old note");
    session.SelectedFoto = 1;
    TChangeNotes notes(context);
    EXPECT_EQ(notes.windowTitle(), "Change notes");
    EXPECT_EQ(notes.Label1->text(), "Enter note for picture:");
    EXPECT_EQ(notes.Button1->text(), "Apply");
    EXPECT_EQ(notes.Button2->text(), "Cancel");

    NoteEdit* edit = notes.Edit1;
    edit->clear();
    // Of the 26 letters typed, only the first 20 ("a" to "t") are kept.
    QTest::keyClicks(edit, QStringLiteral("abcdefghijklmnopqrstuvwxyz"));
    EXPECT_EQ(edit->text(), "abcdefghijklmnopqrst") << "typing stops at 20 characters";
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text().size(), 19);
    // After the backspace the note has 19 characters: "X" makes 20 and "Y" is refused, giving
    // "...rsX".
    QTest::keyClicks(edit, QStringLiteral("XY"));
    EXPECT_EQ(edit->text(), "abcdefghijklmnopqrsX") << "a note of 20 can be shortened and extended";
    // Left puts the cursor before "X", so the backspace removes "s" and leaves "...rX".
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), "abcdefghijklmnopqrX");

    // A note longer than 20 from the album file is shown whole and can still be shortened.
    edit->SetNote(QString(25, QLatin1Char('n')));
    // A loaded note of 25 refuses "A", so its length stays 25, and the backspace brings it to 24.
    QTest::keyClick(edit, Qt::Key_A);
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text().size(), 24);
}

TEST_F(EditDialogsTest, PastedOrComposedTextKeepsTheNoteOneLineOfTwenty) {
    NoteEdit edit;
    // The text goes through the system clipboard and Ctrl+V, so the editor's own paste handling is
    // what gets tested.
    const auto paste = [&edit](const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    };
    // Pasted text is cut at its first line break and to the room left under 20. For example,
    // "lake" with the cursor at 0 leaves room for 16 of the pasted 20 characters, giving "the
    // 123456789012lake". A leading line break is dropped rather than ending the paste, and a full
    // note takes nothing.
    const struct {
        const char* before;
        int cursor; // -1: the whole text selected
        const char* pasted;
        const char* after;
    } cases[] = {
        {"", 0, "a walk by the sea at dusk", "a walk by the sea at"},
        {"by the ", 7, "sea\nand the sky", "by the sea"},
        {"x", 1, "\r\nsecond line\r\nthird", "xsecond line"},
        {"lake", 0, "the 1234567890123456", "the 123456789012lake"},
        {"abcdefghijklmnopqrst", 10, "more", "abcdefghijklmnopqrst"},
        {"old note", -1, "new\nnote", "new"},
        {"old note", -1, "new\rnote", "new"},
        {"old note", -1, "new\u2029note", "new"},
        {"ends", 4, "\n", "ends"},
    };
    for (const auto& c : cases) {
        edit.SetNote(QString::fromUtf8(c.before));
        // A cursor of -1 selects the whole note, so the paste replaces it.
        if (c.cursor < 0)
            edit.selectAll();
        else
            edit.setCursorPosition(c.cursor);
        paste(QString::fromUtf8(c.pasted));
        EXPECT_EQ(edit.text(), QString::fromUtf8(c.after)) << c.before << " + " << c.pasted;
    }
    // An input method's text is held to the same rule.
    edit.SetNote(QStringLiteral("0123456789012345"));
    edit.setCursorPosition(16);
    // A committed input-method string follows the paste rule: with 16 characters present only 4
    // fit, and the line break after them is never reached.
    QInputMethodEvent compose;
    compose.setCommitString(QStringLiteral("東京の夜景\n二行目"));
    QCoreApplication::sendEvent(&edit, &compose);
    EXPECT_EQ(edit.text(), QStringLiteral("0123456789012345東京の夜"));
    // A note loaded longer keeps its length, and nothing more goes in.
    edit.SetNote(QString(25, QLatin1Char('n')));
    // A loaded note that is already over the limit refuses any paste.
    paste(QStringLiteral("more"));
    EXPECT_EQ(edit.text(), QString(25, QLatin1Char('n')));
}

TEST_F(EditDialogsTest, ApplyStoresTheNoteAndCancelKeepsIt) {
    session.Album.Fotos.resize(3);
    session.Album.Count = 3;
    session.Album.Fotos[2].Note = QStringLiteral("old");
    session.SelectedFoto = 2;
    TChangeNotes notes(context);
    // The first pass cancels and the second applies on the same dialog, so the lambda's "old"
    // check also shows that Execute reloads the note each time.
    for (bool apply : {false, true}) {
        // Queued with a zero delay so it runs inside the event loop Execute enters; Execute
        // returns only after a button closes the dialog.
        QTimer::singleShot(0, &notes, [&] {
            EXPECT_EQ(notes.Edit1->text(), "old") << "loaded from the selected entry";
            notes.Edit1->setText("by the sea");
            QTest::keyClick(notes.Edit1, Qt::Key_Return); // no meaning: still open
            EXPECT_TRUE(notes.isVisible());
            (apply ? notes.Button1 : notes.Button2)->click();
        });
        notes.Execute();
        EXPECT_EQ(session.Album.Fotos[2].Note, apply ? "by the sea" : "old");
    }
    // Only the selected entry's note is written.
    EXPECT_EQ(session.Album.Fotos[0].Note, "");
}

// The dialogs stand over the full-screen album view: their help is shown over them by the program,
// not in a browser that would open behind the view.
TEST_F(EditDialogsTest, F1InBothDialogsShowsTheThanksPageOverThem) {
    session.Album.Fotos.resize(1);
    TChangeNotes notes(context);
    // F1 goes to child widgets with focus, not to the dialogs themselves, so help must work from
    // inside them.
    QTest::keyClick(notes.Edit1, Qt::Key_F1);
    QTemporaryDir dir;
    TAddFolder folder(context, dir.path());
    QTest::keyClick(folder.ShellTreeView1, Qt::Key_F1);
    EXPECT_TRUE(opened.isEmpty());
    for (QWidget* dialog : {static_cast<QWidget*>(&notes), static_cast<QWidget*>(&folder)}) {
        // The help window is looked up as a child of each dialog, which is how it stands over
        // them.
        const auto* help = dialog->findChild<HelpWindow*>();
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        EXPECT_EQ(help->Page(), HelpPage());
    }
}

TEST_F(EditDialogsTest, AddFolderAddsTheAcceptedPicturesOfTheSelectedFolder) {
    QTemporaryDir dir;
    // c.Jpg and d.gif do not pass the name filter, so only a, b and e from the top folder are
    // candidates.
    for (const char* name : {"a.jpg", "b.JPEG", "c.Jpg", "d.gif", "e.jpeg"})
        WritePicture(dir.filePath(QLatin1String(name)), 40, 30);
    WritePicture(dir.filePath("sub/f.bmp"), 30, 40);
    // broken.jpg passes the name filter but cannot be read, so it ends up in Skipped rather than
    // in the album.
    WriteBytes(dir.filePath("sub/broken.jpg"), "not a picture");

    TAddFolder folder(context, dir.path());
    EXPECT_EQ(folder.windowTitle(), "AddFolder");
    EXPECT_EQ(folder.size(), QSize(325, 330));
    EXPECT_EQ(folder.ShellTreeView1->size(), QSize(310, 220));
    EXPECT_EQ(folder.CheckBox1->text(), "Recurse subdirectories");
    EXPECT_TRUE(folder.CheckBox1->isChecked()) << "on when the dialog is made";
    EXPECT_EQ(folder.Button1->text(), "OK");
    EXPECT_EQ(folder.Button2->text(), "Close");
    EXPECT_EQ(folder.SelectedFolder(), dir.path());

    folder.Button1->click();
    // The recursive scan finds a, b, e, sub/f.bmp and sub/broken.jpg; the broken file is skipped,
    // which leaves 4.
    EXPECT_EQ(session.Album.Count, 4) << "a, b, e and sub/f";
    EXPECT_EQ(progress.Shown, 1);
    ASSERT_EQ(folder.Skipped().size(), 1);
    EXPECT_TRUE(folder.Skipped()[0].Path.endsWith("sub/broken.jpg"));
    EXPECT_EQ(session.Album.SpreadCount, 2);

    // Off: only the folder's own files, without the progress window; the choice stays. The
    // pictures already in the album are not added again (this used to add a, b and e twice).
    WritePicture(dir.filePath("g.jpg"), 40, 30);
    // Unchecked, the scan stays in the top folder and no progress window is shown.
    folder.CheckBox1->setChecked(false);
    folder.Button1->click();
    EXPECT_EQ(session.Album.Count, 5) << "g alone";
    // a, b and e are already in the album, so only g is new and 3 are counted as duplicates.
    EXPECT_EQ(folder.Duplicates(), 3);
    EXPECT_EQ(progress.Shown, 1);
    EXPECT_FALSE(folder.CheckBox1->isChecked());
    EXPECT_EQ(folder.SelectedFolder(), dir.path());
    // Skipped is rebuilt on each add, and sub/broken.jpg is not reached without recursion.
    EXPECT_TRUE(folder.Skipped().isEmpty());

    // Close adds nothing.
    folder.Button2->click();
    EXPECT_EQ(session.Album.Count, 5);
}

// Enter without a click on OK closes the dialog: a stray key adds no folder tree.
TEST_F(EditDialogsTest, EnterInTheAddFolderTreeClosesWithoutAdding) {
    QTemporaryDir dir;
    WritePicture(dir.filePath("a.jpg"), 40, 30);
    TAddFolder folder(context, dir.path());
    folder.show();
    QApplication::setActiveWindow(&folder);
    // The tree holds the focus when the dialog is shown, so Return goes to it.
    EXPECT_EQ(folder.focusWidget(), folder.ShellTreeView1);
    QTest::keyClick(folder.ShellTreeView1, Qt::Key_Return);
    EXPECT_EQ(session.Album.Count, 0);
    // Return rejects the dialog rather than accepting it.
    EXPECT_EQ(folder.result(), QDialog::Rejected);
    EXPECT_FALSE(folder.isVisible());
}
