/*
 * Tests saving an album: choosing the file in the save dialog, asking before another file is
 * replaced, keeping the old file when a write fails, rewriting an album marked as pending, asking
 * about pictures that were not found, and asking on exit. The fixture gives each test an album
 * named "old" with three found pictures. Its ScriptedDialogs object records every message and file
 * dialog and answers them from queued results. File contents are checked in two ways: against
 * AlbumFileBytes of the session's album, or by reading the entry lines back from the file as
 * written.
 */
#include "album/AlbumSave.h"

#include "album/Album.h"
#include "album/AlbumFile.h"
#include "album/PictureMessages.h"
#include "platform/TextLines.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// A file that cannot be opened reads as an empty array, so a comparison with expected bytes simply
// fails.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

class AlbumSaveTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    AlbumSession session;
    ScriptedDialogs dialogs;

    // Three entries with paths /pictures/0.jpg to /pictures/2.jpg and notes "note 0" to "note 2".
    // FoundEntries lists exactly these lines, so a file written without missing entries must match
    // it.
    void SetUp() override {
        TAlbum& a = session.Album;
        a.Name = "old";
        a.ThemeName = "Classic";
        a.Orientation = OrientationVertical;
        for (int i = 0; i < 3; ++i) {
            TFoto f;
            f.FileName = QStringLiteral("/pictures/%1.jpg").arg(i);
            f.Note = QStringLiteral("note %1").arg(i);
            a.Fotos << f;
        }
        a.Count = 3;
        // Runs after Fotos and Count are filled, so it works on all three entries.
        ComputeDerivedNumbers(a);
    }

    // Two entries whose pictures were missing when the album was loaded: the second of the file,
    // with a note in 8 bits, and the last (the file had five entries).
    void HoldMissingEntries() {
        // The third field is the entry's index in the file: 1 and 4 put x.jpg second and y.jpg
        // fifth, which is where AllEntries expects them when they are written back.
        session.MissingFotos = {{"/gone/x.jpg", "caf\xE9", 1}, {"/gone/y.jpg", "", 4}};
    }
};

// The entry lines of an album file: path and note of each entry, in order.
QByteArrayList EntryLines(const QString& path) {
    // Splitting on '\n' leaves an empty last element after the file's final line break.
    QByteArrayList lines = ReadAll(path).split('\n');
    for (QByteArray& line : lines)
        line.chop(1); // the CR
    // Skips the first 11 lines, the header, and drops the empty last element. Example: three
    // entries give 11 + 6 + 1 = 18 elements, and mid(11, 6) returns the six entry lines.
    return lines.mid(11, lines.size() - 12);
}

// The three found entries with the missing ones back at indexes 1 and 4, so five entries make ten
// lines; the missing y.jpg has an empty note.
const QByteArrayList AllEntries{"/pictures/0.jpg", "note 0", "/gone/x.jpg",     "caf\xE9",
                                "/pictures/1.jpg", "note 1", "/pictures/2.jpg", "note 2",
                                "/gone/y.jpg",     ""};
// Only the three found entries, as the file reads once the missing ones are removed.
const QByteArrayList FoundEntries{"/pictures/0.jpg", "note 0",          "/pictures/1.jpg",
                                  "note 1",          "/pictures/2.jpg", "note 2"};

} // namespace

// A name without ".kpa" gets it appended, and the check is case-sensitive, so "HOLIDAY.KPA" is
// written as "HOLIDAY.KPA.kpa". The album's Name becomes the chosen name as typed, without its
// folder, and is written as the file's third line.
TEST_F(AlbumSaveTest, ExtensionIsComparedCaseSensitively) {
    const struct {
        const char *chosen, *written, *name;
    } cases[] = {
        {"holiday", "holiday.kpa", "holiday"},
        {"holiday.kpa", "holiday.kpa", "holiday.kpa"},
        {"HOLIDAY.KPA", "HOLIDAY.KPA.kpa", "HOLIDAY.KPA"},
        {"trip.2024", "trip.2024.kpa", "trip.2024"},
    };
    for (const auto& c : cases) {
        // Each case starts in an empty folder, with no messages and the album unsaved, so the
        // one-file and one-message checks see only this case.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        dialogs.Messages.clear();
        session.AlbumSaved = false;
        EXPECT_TRUE(SaveDialog1CanClose(session, dialogs, dir.filePath(c.chosen)));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{c.written}) << c.chosen;
        EXPECT_EQ(session.Album.Name, c.name);
        EXPECT_EQ(ReadLines(dir.filePath(c.written)).value(2), c.name);
        EXPECT_EQ(dialogs.Messages,
                  (QVector<ShownMessage>{{QStringLiteral("File: %1 save successfully").arg(c.name),
                                          MessageKind::Information, MessageButtons::Yes}}));
        EXPECT_TRUE(session.AlbumSaved);
    }
}

// The dialog starts at the album's own file, never at a name typed for another album; Qt's own
// overwrite check is off, since it would look at the name as typed.
TEST_F(AlbumSaveTest, SaveDialogStartsAtTheAlbumsOwnFile) {
    const QString own = dir.filePath("loaded.kpa");
    // A loaded album's dialog opens at its own file with no folder set; a new album's dialog opens
    // with no file name, at the last album folder.
    const struct {
        const char* what;
        QString albumFile, lastFolder, fileName, folder;
    } cases[] = {
        {"loaded album", own, dir.path(), own, ""},
        {"new album", "", dir.filePath("albums"), "", dir.filePath("albums")},
    };
    for (const auto& c : cases) {
        // A fresh recorder per case, so FileDialogs[0] is this case's dialog.
        ScriptedDialogs d;
        session.AlbumFile = c.albumFile;
        session.LastAlbumFolder = c.lastFolder;
        SaveAlbumCommand(session, d); // cancelled
        ASSERT_EQ(d.FileDialogs.size(), 1) << c.what;
        EXPECT_EQ(d.FileDialogs[0].FileName, c.fileName) << c.what;
        EXPECT_EQ(d.FileDialogs[0].Folder, c.folder) << c.what;
        EXPECT_EQ(d.FileDialogs[0].Filter, "Krel Photo Album|*.kpa");
        EXPECT_FALSE(d.FileDialogs[0].ConfirmOverwrite) << c.what;
    }
    // Neither cancelled dialog wrote a file or marked the album saved.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(session.AlbumSaved);

    // Once saved under a bare name, the album's own file is the one written.
    dialogs.FileAnswers << dir.filePath("trip");
    SaveAlbumCommand(session, dialogs);
    EXPECT_EQ(ReadAll(dir.filePath("trip.kpa")), AlbumFileBytes(session.Album));
    // The second dialog starts at trip.kpa, the name with the extension appended, so the path
    // written has become the album's own file.
    SaveAlbumCommand(session, dialogs);
    ASSERT_EQ(dialogs.FileDialogs.size(), 2);
    EXPECT_EQ(dialogs.FileDialogs[1].FileName, dir.filePath("trip.kpa"));
}

// The path written, ".kpa" appended, is what is checked: replacing another file asks first.
TEST_F(AlbumSaveTest, ReplacingAnotherAlbumFileAsksFirst) {
    const QString target = dir.filePath("holiday.kpa");
    const QByteArray other = "another album\r\n";
    // Only an existing file other than the album's own brings the confirmation. Answering No
    // leaves that file's bytes unchanged and the album unsaved.
    const struct {
        const char* what;
        bool exists;
        bool own;
        MessageResult answer;
        bool asked, written;
    } cases[] = {
        {"new file", false, false, MessageResult::No, false, true},
        {"the album's own file", true, true, MessageResult::No, false, true},
        {"another file, Yes", true, false, MessageResult::Yes, true, true},
        {"another file, No", true, false, MessageResult::No, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(target);
        if (c.exists)
            WriteBytes(target, other);
        // Whether the target counts as the album's own file depends only on session.AlbumFile.
        session.AlbumFile = c.own ? target : dir.filePath("elsewhere.kpa");
        session.AlbumSaved = false;
        ScriptedDialogs d;
        // An answer is queued in every case; where no question is asked it goes unused.
        d.MessageAnswers << c.answer;
        // The chosen name has no extension, so finding the existing holiday.kpa requires the check
        // to use the path with ".kpa" appended.
        EXPECT_EQ(SaveDialog1CanClose(session, d, dir.filePath("holiday")), c.written);
        const QString question =
            QStringLiteral("The file %1 already exists. Replace it?").arg(target);
        const ShownMessage asked{question, MessageKind::Confirmation,
                                 MessageButtons::YesNoDefaultNo};
        // Counts as asked only when the first message shown is exactly this question, with No as
        // the default button.
        EXPECT_EQ(!d.Messages.isEmpty() && d.Messages[0] == asked, c.asked);
        EXPECT_EQ(ReadAll(target), c.written ? AlbumFileBytes(session.Album) : other);
        EXPECT_EQ(session.AlbumSaved, c.written);
        EXPECT_EQ(d.Texts().contains("File: holiday save successfully"), c.written);
    }
}

TEST_F(AlbumSaveTest, FailedWriteLeavesTheOldFileWhole) {
    const QString target = dir.filePath("holiday.kpa");
    const QByteArray old = "old album contents\r\n";
    WriteBytes(target, old);
    session.AlbumFile = target; // replaced without a question
    // Let no file grow past 100 bytes: the write fails part-way through the album.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &small);
    const bool written = SaveDialog1CanClose(session, dialogs, target);
    // Restored right after the call, so reading the results and any later test in this process run
    // without the limit.
    setrlimit(RLIMIT_FSIZE, &saved);

    EXPECT_FALSE(written);
    // The old contents remain, and the folder holds no second file beside them.
    EXPECT_EQ(ReadAll(target), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"holiday.kpa"});
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(dialogs.Messages[0].Kind, MessageKind::Error);
    EXPECT_TRUE(dialogs.Messages[0].Text.contains(target));
    EXPECT_FALSE(session.AlbumSaved);
    // After a failed save the album keeps its name "old", whereas a successful save takes the
    // chosen name.
    EXPECT_EQ(session.Album.Name, "old");
}

TEST_F(AlbumSaveTest, RewriteRunsOnlyForAPendingAlbum) {
    // With no PendingResavePath set, nothing is shown and the album stays unsaved.
    RewritePendingAlbum(session, dialogs);
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_FALSE(session.AlbumSaved);

    // With a pending path, the album is saved there and that path becomes its own file. The
    // pending path is then cleared, and the message names only the file name.
    session.PendingResavePath = dir.filePath("trip.kpa");
    RewritePendingAlbum(session, dialogs);
    EXPECT_EQ(dialogs.Texts(), QStringList{"File: trip.kpa save successfully"});
    EXPECT_EQ(ReadAll(dir.filePath("trip.kpa")), AlbumFileBytes(session.Album));
    EXPECT_EQ(session.AlbumFile, dir.filePath("trip.kpa"));
    EXPECT_TRUE(session.PendingResavePath.isEmpty());
    EXPECT_TRUE(session.AlbumSaved);
}

// Missing entries leave the file only when the user says so, after the old file was copied beside
// it; No writes them back at their places, whatever file is chosen.
TEST_F(AlbumSaveTest, SavingAskedBeforeMissingEntriesAreRemoved) {
    const QString own = dir.filePath("trip.kpa"), other = dir.filePath("copy.kpa");
    const QByteArray old = "the album as loaded\r\n";
    // A backup of the old bytes appears only for Yes on the album's own file. Yes to another file
    // removes the entries without a backup, and No writes all five entries back.
    const struct {
        const char* what;
        QString chosen;
        MessageResult answer;
        QByteArrayList entries;
        QByteArray backup; // empty: none made
    } cases[] = {
        {"own file, No", own, MessageResult::No, AllEntries, {}},
        {"own file, Yes", own, MessageResult::Yes, FoundEntries, old},
        {"another file, No", other, MessageResult::No, AllEntries, {}},
        {"another file, Yes", other, MessageResult::Yes, FoundEntries, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        // The album's own file is written again for each case, since a Yes on it replaces its
        // contents and leaves a backup.
        WriteBytes(own, old);
        session.AlbumFile = own;
        // The missing entries are set again for each case because a Yes empties
        // session.MissingFotos.
        HoldMissingEntries();
        ScriptedDialogs d;
        d.MessageAnswers << c.answer;
        EXPECT_TRUE(SaveDialog1CanClose(session, d, c.chosen));
        // The question first, then the success message.
        ASSERT_EQ(d.Messages.size(), 2);
        EXPECT_EQ(d.Messages[0],
                  (ShownMessage{"2 pictures of this album were not found:\n/gone/x.jpg\n"
                                "/gone/y.jpg\n\nRemove them from the album file?",
                                MessageKind::Confirmation, MessageButtons::YesNoDefaultNo}));
        EXPECT_EQ(EntryLines(c.chosen), c.entries);
        // The count line, at index 9, counts the entries written: ten lines give 5 and six give 3.
        EXPECT_EQ(ReadLines(c.chosen).value(9), QString::number(c.entries.size() / 2));
        EXPECT_EQ(FileBytes(AlbumBackupPath(own)), c.backup);
        EXPECT_EQ(session.MissingFotos.isEmpty(), c.answer == MessageResult::Yes);
        // Whatever the answer, the chosen file becomes the album's own file.
        EXPECT_EQ(session.AlbumFile, c.chosen);
    }
}

// The rewrite when the album view is shown: No leaves the file as it is and keeps the entries, so
// that "Save album" to the same file asks again and, told No, writes them back. Yes replaces the
// backup of an earlier time.
TEST_F(AlbumSaveTest, RewriteLeavesTheFileUntilTheUserAgrees) {
    const QString file = dir.filePath("trip.kpa");
    const QByteArray loaded = "the album as loaded\r\n";
    WriteBytes(file, loaded);
    WriteBytes(AlbumBackupPath(file), "an earlier backup");
    session.AlbumFile = file;
    session.PendingResavePath = file;
    HoldMissingEntries();
    RewritePendingAlbum(session, dialogs); // the default button: No
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(dialogs.Messages[0].Buttons, MessageButtons::YesNoDefaultNo);
    EXPECT_EQ(ReadAll(file), loaded);
    EXPECT_FALSE(session.AlbumSaved);
    // The pending path is cleared even after No, so a later call does nothing, as the test above
    // shows for an empty path.
    EXPECT_TRUE(session.PendingResavePath.isEmpty());
    // Both missing entries are kept for the next save.
    EXPECT_EQ(session.MissingFotos.size(), 2);

    // Saving to the same file asks again. With no answer queued it takes No, writes the entries
    // back and leaves the earlier backup untouched.
    dialogs.FileAnswers << file;
    SaveAlbumCommand(session, dialogs);
    EXPECT_EQ(dialogs.FileDialogs[0].FileName, file);
    // From index 1, after the rewrite's question, Texts() must hold the same question asked again
    // and then the success message.
    EXPECT_EQ(dialogs.Texts().mid(1),
              QStringList({dialogs.Messages[0].Text, "File: trip.kpa save successfully"}));
    EXPECT_EQ(EntryLines(file), AllEntries);
    EXPECT_EQ(FileBytes(AlbumBackupPath(file)), "an earlier backup");

    // The bytes this save wrote; Yes must copy them to the backup before the entries are removed.
    const QByteArray saved = ReadAll(file);
    session.PendingResavePath = file;
    dialogs.MessageAnswers << MessageResult::Yes;
    RewritePendingAlbum(session, dialogs);
    EXPECT_EQ(EntryLines(file), FoundEntries);
    EXPECT_EQ(FileBytes(AlbumBackupPath(file)), saved);
    EXPECT_TRUE(session.MissingFotos.isEmpty());
    EXPECT_TRUE(session.AlbumSaved);
}

// The question names the first five files and counts the rest.
TEST(MissingPicturesQuestion, NamesTheFirstFiveAndCountsTheRest) {
    const struct {
        int count;
        QString text;
    } cases[] = {
        {1, "1 picture of this album was not found:\n/p/0.jpg\n\nRemove it from the album file?"},
        {5, "5 pictures of this album were not found:\n/p/0.jpg\n/p/1.jpg\n/p/2.jpg\n/p/3.jpg\n"
            "/p/4.jpg\n\nRemove them from the album file?"},
        {7, "7 pictures of this album were not found:\n/p/0.jpg\n/p/1.jpg\n/p/2.jpg\n/p/3.jpg\n"
            "/p/4.jpg\nand 2 more\n\nRemove them from the album file?"},
    };
    // Each missing picture has an empty note and its loop index as its position.
    for (const auto& c : cases) {
        QVector<TMissingFoto> missing;
        for (int i = 0; i < c.count; ++i)
            missing.push_back({QStringLiteral("/p/%1.jpg").arg(i), {}, i});
        // One picture takes singular wording; five are all listed; seven list the first five and
        // end with "and 2 more".
        EXPECT_EQ(RemoveMissingQuestion(missing), c.text);
    }
}

TEST_F(AlbumSaveTest, ExitAsksOnlyWhileUnsaved) {
    // A saved album closes without a question; an unsaved one asks, and only Yes lets it close.
    const struct {
        bool saved;
        MessageResult answer;
        bool closes;
        int asked;
    } cases[] = {{true, MessageResult::No, true, 0},
                 {false, MessageResult::Yes, true, 1},
                 {false, MessageResult::No, false, 1}};
    for (const auto& c : cases) {
        ScriptedDialogs d;
        // Queued in every case, but unused when the album is saved.
        d.MessageAnswers << c.answer;
        session.AlbumSaved = c.saved;
        EXPECT_EQ(ConfirmExit(session, d), c.closes);
        ASSERT_EQ(d.Messages.size(), c.asked);
        if (c.asked) {
            EXPECT_EQ(d.Messages[0],
                      (ShownMessage{"Are you sure want to quit without saving?",
                                    MessageKind::Confirmation, MessageButtons::YesNoDefaultNo}));
        }
    }
}
