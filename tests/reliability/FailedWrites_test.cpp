// A write that fails part-way (a full disk) loses nothing: the old file stays whole, no temporary
// file is left behind, the user sees one message naming the file, and what the program keeps in
// memory still says what is on disk.

#include "../output/OutputFixture.h"
#include "FullDisk.h"
#include "album/Album.h"
#include "album/AlbumFile.h"
#include "album/AlbumSave.h"
#include "output/PageExport.h"
#include "output/PageFiles.h"
#include "pictures/PictureIO.h"
#include "platform/Errors.h"
#include "platform/ui/GenericErrors.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ScriptedDialogs.h"
#include "themes/Settings.h"
#include "themes/Themes.h"
#include "themes/ui/Preferences.h"
#include "view/AlbumEditing.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

// Every expected write error must contain this reason text, and ExpectOneWriteError checks for it
// along with the file name.
const QString DiskFull = QStringLiteral("No space left on device");

QByteArray Bytes(const QString& path) {
    QFile f(path);
    // The open is not checked: readAll on an unopened QFile returns an empty array, so a file that
    // is gone compares as empty.
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Where a write of `size` bytes can stop: before the first byte, after it, half-way, one short.
QVector<qint64> CutPoints(qint64 size) {
    // For a 10-byte write this gives {0, 1, 5, 9}: nothing written, one byte, half, and all but
    // the last byte.
    return {0, 1, size / 2, size - 1};
}

// One message, an error, naming the file and the reason.
void ExpectOneWriteError(const ScriptedDialogs& dialogs, const QString& file) {
    // ASSERT returns from this helper when the count is wrong, so the lines below never index an
    // empty list, and the joined texts show what was shown.
    ASSERT_EQ(dialogs.Messages.size(), 1) << dialogs.Texts().join(" | ").toStdString();
    EXPECT_EQ(dialogs.Messages[0].Kind, MessageKind::Error);
    EXPECT_TRUE(dialogs.Messages[0].Text.contains(file)) << dialogs.Messages[0].Text.toStdString();
    EXPECT_TRUE(dialogs.Messages[0].Text.contains(DiskFull));
}

// It is built afresh on each call, so the expected bytes and the session's album hold the same
// three entries.
TAlbum ThreePictureAlbum(const QString& name) {
    return ClassicAlbum(name, OrientationHorizontal,
                        {"/pictures/0.jpg", "/pictures/1.jpg", "/pictures/2.jpg"}, true);
}

} // namespace

TEST(FailedWrite, AlbumSaveAndAutomaticRewriteKeepTheOldFile) {
    // The same failure is checked for an explicit save (false) and for the automatic rewrite of a
    // pending album (true).
    for (const bool rewrite : {false, true}) {
        QTemporaryDir dir;
        const QString file = dir.filePath("holiday.kpa");
        TAlbum old = ThreePictureAlbum("holiday.kpa");
        // The old file holds only the first picture, so its bytes differ from the three-picture
        // version that a finished write would leave.
        old.Fotos.resize(1);
        old.Count = 1;
        WriteAlbumFile(file, old);
        const QByteArray before = Bytes(file);
        const QByteArray wanted = AlbumFileBytes(ThreePictureAlbum("holiday.kpa"));

        for (const qint64 cut : CutPoints(wanted.size())) {
            SCOPED_TRACE((rewrite ? "rewrite, cut at " : "save, cut at ") + std::to_string(cut));
            AlbumSession session;
            session.Album = ThreePictureAlbum("old name");
            session.AlbumFile = file; // its own file: replaced without a question
            ScriptedDialogs dialogs;
            {
                // FullDisk is scoped to these braces, so it exists only while the save or rewrite
                // runs, and cut sets how far into writing holiday.kpa the data gets.
                FullDisk disk("holiday.kpa", cut);
                if (rewrite) {
                    session.PendingResavePath = file;
                    RewritePendingAlbum(session, dialogs);
                } else {
                    EXPECT_FALSE(SaveDialog1CanClose(session, dialogs, file));
                }
            }
            EXPECT_EQ(Bytes(file), before);
            EXPECT_EQ(FilesIn(dir.path()), QStringList{"holiday.kpa"});
            ExpectOneWriteError(dialogs, file);
            // The session stays unsaved, and its album keeps the name set above instead of taking
            // the file's name.
            EXPECT_FALSE(session.AlbumSaved);
            EXPECT_EQ(session.Album.Name, "old name");
            // A rewrite that did not happen is still due.
            EXPECT_EQ(session.PendingResavePath, rewrite ? file : QString());
        }
    }
}

// Missing entries are removed from an album file only once its backup is whole.
TEST(FailedWrite, MissingEntriesStayWhenTheBackupFails) {
    QTemporaryDir dir;
    const QString file = dir.filePath("holiday.kpa");
    // The album file is first written in full, and the cut points for its backup come from this
    // file's size.
    WriteAlbumFile(file, ThreePictureAlbum("holiday.kpa"));
    const QByteArray before = Bytes(file);
    for (const qint64 cut : CutPoints(before.size())) {
        SCOPED_TRACE("backup cut at " + std::to_string(cut));
        AlbumSession session;
        session.Album = ThreePictureAlbum("holiday.kpa");
        // There is one missing entry, so the rewrite asks whether to remove it.
        session.MissingFotos = {{"/gone.jpg", "lost", 1}};
        session.PendingResavePath = file;
        ScriptedDialogs dialogs;
        // This answers Yes to that question, so the rewrite goes on to write the backup.
        dialogs.MessageAnswers << MessageResult::Yes;
        {
            // Only the write of holiday.kpa.bak, the file that AlbumBackupPath names, is cut.
            FullDisk disk("holiday.kpa.bak", cut);
            RewritePendingAlbum(session, dialogs);
        }
        EXPECT_EQ(Bytes(file), before);
        // Neither the partial backup nor a temporary file is left beside the album.
        EXPECT_EQ(FilesIn(dir.path()), QStringList{"holiday.kpa"});
        ASSERT_EQ(dialogs.Messages.size(), 2);
        dialogs.Messages.removeFirst(); // the question
        ExpectOneWriteError(dialogs, AlbumBackupPath(file));
        EXPECT_FALSE(session.AlbumSaved);
        // The missing entry stays in memory and the rewrite is still pending, so it can be tried
        // again.
        EXPECT_EQ(session.MissingFotos.size(), 1);
        EXPECT_EQ(session.PendingResavePath, file);
    }
}

TEST(FailedWrite, SettingsWritersOfThePreferencesWindowKeepResIni) {
    // This is Res.ini as the Preferences window reads it. The cut points come from its size, and
    // every case must leave these exact bytes.
    const QByteArray res = "1\r\n1\r\n7\r\nkept\r\n-\r\n1205x1795 - 10x15\r\n";
    struct Case {
        const char* name;
        // This is the user action that makes the window write Res.ini.
        std::function<void(TPreferences&)> apply;
    };
    const Case cases[] = {
        {"slideshow settings",
         [](TPreferences& p) {
             p.RadioButton1->setChecked(true);
             p.Edit2->setText("9");
             p.Button5->setEnabled(true); // as typing in the field does
             p.Button5->click();
         }},
        {"size list",
         [](TPreferences& p) {
             p.Button7->click(); // the default sizes
             p.Button8->click();
         }},
    };
    for (const Case& c : cases) {
        for (const qint64 cut : CutPoints(res.size())) {
            SCOPED_TRACE(std::string(c.name) + ", cut at " + std::to_string(cut));
            TempProgramFolder program;
            WriteBytes(SettingsPath(program.Path()), res);
            // Six catalogue lines make one theme, which matches the count on Res.ini's first line.
            WriteBytes(CataloguePath(program.Path()), JoinLines({"A", "r", "l", "c", "b", "p"}));
            // The folder is recorded before the write, so a leftover temporary file shows up as a
            // difference after the failure.
            const QStringList files = FilesIn(program.Path());
            ScriptedDialogs dialogs;
            AppContext context;
            context.ProgramFolder = program.Path();
            context.Dialogs = &dialogs;
            TPreferences prefs(context, nullptr, [] {});
            prefs.FormShow();
            {
                FullDisk disk("Res.ini", cut);
                // The case's clicks set off the write while disk is in force.
                c.apply(prefs);
            }
            EXPECT_EQ(Bytes(SettingsPath(program.Path())), res);
            EXPECT_EQ(FilesIn(program.Path()), files);
            ExpectOneWriteError(dialogs, SettingsPath(program.Path()));
        }
    }
}

// Adding and removing a theme write Themes.ini and then Res.ini; whichever write fails, both
// files stay as they were and the theme count the wizard reads is unchanged.
TEST(FailedWrite, ThemeAddAndRemoveKeepCatalogueAndCountTogether) {
    // Twelve catalogue lines at six per theme give two themes, A and B, which matches the 2 on the
    // first line of res.
    const QStringList installed{"A", "r", "l", "c", "b", "p", "B", "r2", "l2", "c2", "b2", "p2"};
    const QByteArray res = "2\r\n0\r\n5\r\n-\r\n1205x1795 - 10x15\r\n";
    for (const bool add : {true, false}) {
        // Each file that the add or remove may write is made to fail in turn.
        for (const char* failing : {"Themes.ini", "Res.ini", "Themes1.ini"}) {
            if (add && QLatin1String(failing) == QLatin1String("Themes1.ini"))
                continue; // adding never writes the copy
            for (const qint64 cut : {0, 1, 5}) {
                SCOPED_TRACE(std::string(add ? "add" : "remove") + ", " + failing + " cut at " +
                             std::to_string(cut));
                TempProgramFolder program;
                const QString catalogue = CataloguePath(program.Path());
                WriteBytes(SettingsPath(program.Path()), res);
                WriteBytes(catalogue, JoinLines(installed));
                // Adding reads a new theme folder C, and removing names the Theme.ini of B, the
                // second theme in the catalogue.
                const QString themeFile =
                    add ? WriteThemeFolder(program, "C")
                        : WriteBytes(program.File("Src/B/Theme.ini"), JoinLines({"B"}));
                const QStringList files = FilesIn(program.Path());
                ScriptedDialogs dialogs;
                AppContext context;
                context.ProgramFolder = program.Path();
                context.Dialogs = &dialogs;
                // This counts the window's callback calls, and a failed add or remove must make
                // none.
                int themesRead = 0;
                TPreferences prefs(context, nullptr, [&] { ++themesRead; });
                prefs.FormShow();
                prefs.Edit1->setText(themeFile);
                {
                    FullDisk disk(failing, cut);
                    (add ? prefs.Button2 : prefs.Button3)->click();
                }
                EXPECT_EQ(Bytes(catalogue), JoinLines(installed));
                EXPECT_EQ(Bytes(SettingsPath(program.Path())), res);
                EXPECT_EQ(FilesIn(program.Path()), files);
                // The error names whichever file failed, by its full path in the program folder.
                ExpectOneWriteError(dialogs, program.Path() + failing);
                EXPECT_EQ(themesRead, 0);
                // ReadInstalledThemes refuses a Res.ini count that disagrees with the catalogue,
                // so finding two themes here means both files still agree.
                EXPECT_EQ(ReadInstalledThemes(program.Path()).size(), 2);
            }
        }
    }
}

// A turned or mirrored picture is written over its file: a JPEG whose size allows a lossless
// turn, one that is decoded and encoded again, and a BMP.
TEST(FailedWrite, TransformedPictureKeepsTheOldFileAndTheEntry) {
    struct Case {
        const char* file;
        int w, h;
    };
    const Case cases[] = {
        {"lossless.jpg", 64, 32}, {"reencoded.jpg", 50, 30}, {"picture.bmp", 40, 30}};
    for (const Case& c : cases) {
        for (const qint64 cut : {0, 1, 200}) {
            SCOPED_TRACE(std::string(c.file) + ", cut at " + std::to_string(cut));
            QTemporaryDir dir;
            const QString path = WritePicture(dir.filePath(c.file), c.w, c.h);
            const QByteArray before = Bytes(path);
            AlbumSession session;
            TAlbum& album = session.Album;
            // The frames and the entry's rect are set by hand, and ComputeDerivedNumbers is then
            // called so the album is complete before the transform.
            album.Orientation = OrientationVertical;
            album.LeftFrame1 = {10, 10, 110, 160};
            album.RightFrame1 = {210, 10, 310, 160};
            TFoto foto;
            foto.FileName = path;
            // This rect is compared after the failure, together with the thumbnail's cache key, to
            // show that the entry was left as it was.
            foto.Rect = {10, 60, 110, 110};
            foto.Picture = MakeImage(100, 50);
            album.Fotos << foto;
            album.Count = 1;
            ComputeDerivedNumbers(album);
            // QImage::cacheKey changes when the image is replaced or modified, so an equal key
            // shows the thumbnail was not swapped.
            const qint64 thumbnail = foto.Picture.cacheKey();
            ScriptedDialogs dialogs;
            {
                FullDisk disk(c.file, cut);
                // RunGuarded must return false, and the failure must reach dialogs as the one
                // error message.
                EXPECT_FALSE(RunGuarded(
                    &dialogs, [&] { TransformPicture(session, 0, PictureTransform::Rotate90CW); }));
            }
            EXPECT_EQ(Bytes(path), before);
            EXPECT_EQ(FilesIn(dir.path()), QStringList{c.file});
            ExpectOneWriteError(dialogs, path);
            EXPECT_EQ(album.Fotos[0].Rect, foto.Rect);
            EXPECT_EQ(album.Fotos[0].Picture.cacheKey(), thumbnail);
            EXPECT_FALSE(session.AlbumSaved);
        }
    }
}

// Pages saved as pictures over the files of an earlier save: one page, and every page with the
// write of one page in the middle failing.
TEST(FailedWrite, SavedPagesKeepTheOldFiles) {
    TempProgramFolder folder;
    WriteTheme(folder);
    const TAlbum album = MakeAlbum(folder, 3, OrientationVertical);
    // Pages are rendered at 300 x 450 pixels from the theme written into folder.
    const PageSaveSettings settings{folder.Path(), &album, QSize(300, 450), 10};
    OutputPen pen;
    // This fills dir with 20 x 30 pictures under the given names, standing in for an earlier save,
    // and returns each file's bytes by name.
    const auto oldFiles = [](const QString& dir, const QStringList& names) {
        QMap<QString, QByteArray> bytes;
        for (const QString& name : names)
            bytes[name] = Bytes(WritePicture(QDir(dir).filePath(name), 20, 30));
        return bytes;
    };
    for (const qint64 cut : {0, 1, 1000}) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        QTemporaryDir one;
        const QString path = QDir(one.path()).filePath("page.jpg");
        const QMap<QString, QByteArray> before = oldFiles(one.path(), {"page.jpg"});
        ScriptedDialogs dialogs;
        RecordingProgress progress;
        {
            FullDisk disk("page.jpg", cut);
            EXPECT_FALSE(RunGuarded(
                &dialogs, [&] { SaveOnePage(settings, 2, PageSide::Right, path, progress, pen); }));
        }
        EXPECT_EQ(Bytes(path), before["page.jpg"]);
        EXPECT_EQ(FilesIn(one.path()), QStringList{"page.jpg"});
        ExpectOneWriteError(dialogs, path);
        // The progress window is closed once even though the save failed.
        EXPECT_EQ(progress.Closed, 1);

        QTemporaryDir all;
        QStringList names;
        // These are the names under which every page of the album would be saved with prefix B, so
        // the old files cover the whole save.
        for (const PageFile& file : AllPageFiles("B", album.SpreadCount))
            names << file.Name;
        const QMap<QString, QByteArray> earlier = oldFiles(all.path(), names);
        // The single-page save's message is cleared so the next check sees only this run's
        // messages.
        dialogs.Messages.clear();
        {
            // The failure hits B2_L.jpg, a page part-way through the save.
            FullDisk disk("B2_L.jpg", cut);
            EXPECT_FALSE(RunGuarded(
                &dialogs, [&] { SaveAllPages(settings, all.path(), "B", progress, pen); }));
        }
        names.sort();
        // The names are sorted to match FilesIn's order: the folder holds exactly the page names
        // and no extra file.
        EXPECT_EQ(FilesIn(all.path()), names);
        ExpectOneWriteError(dialogs, QDir(all.path()).filePath("B2_L.jpg"));
        // The pages before the failing one are new; it and every later one are the old files.
        for (const char* kept : {"B2_L.jpg", "B2_R.jpg", "B3_L.jpg", "B3_R.jpg", "B4_R.jpg"})
            EXPECT_EQ(Bytes(QDir(all.path()).filePath(kept)), earlier[kept]) << kept;
        EXPECT_NE(Bytes(QDir(all.path()).filePath("B1_R.jpg")), earlier["B1_R.jpg"]);
    }
}

// A write the system stops part-way (here a file size limit, as a full disk would) names the
// system's reason, whatever the size of the data, and keeps the old file.
TEST(FailedWrite, APartWayFailureOfTheSystemNamesItsRealCause) {
    QTemporaryDir dir;
    const QString file = dir.filePath("big.kpa");
    WriteBytes(file, "old");
    // The current limits are kept so they can be put back after the writes.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, writing past RLIMIT_FSIZE fails with EFBIG instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a signal
    rlimit small = saved;
    // The limit is 64 KiB: the first size fits, the second is one byte over, and the third is far
    // over.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QStringList messages;
    for (const qint64 size : {qint64(100), qint64(64 * 1024 + 1), qint64(1024 * 1024)}) {
        try {
            // Each attempt records "written" or the IoError text, so no assertion runs while the
            // limit is lowered.
            WriteFileAtomic(file, QByteArray(size, 'x'));
            messages << QStringLiteral("written");
        } catch (const IoError& e) {
            messages << e.Message;
        }
    }
    // The limit and the handler are restored before the ASSERT below, which would otherwise return
    // with them still in place.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    // The expected reason is the system's own text for EFBIG, not the disk-full message.
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], "written");
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(messages[i], QStringLiteral("Cannot write %1: %2").arg(file, tooLarge))
            << messages[i].toStdString();
    // The 100-byte write succeeded, and both larger writes left its bytes untouched.
    EXPECT_EQ(Bytes(file), QByteArray(100, 'x'));
    EXPECT_EQ(FilesIn(dir.path()), QStringList{"big.kpa"});
}
