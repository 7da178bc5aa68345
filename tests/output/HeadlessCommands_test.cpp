/*
 * Tests the command-line mode at two levels. First it calls ParseHeadlessCommand directly for its
 * three commands: page export, printing to a PDF and printing to a named queue. These tests check
 * the defaults it fills in and the argument sets it must refuse with KrelError. Then the
 * HeadlessRuns fixture writes a six-picture album to a temporary folder and starts the built
 * program as a child process. It compares that process's page files, PDF page count,
 * standard-error messages and exit codes with what the in-program code paths produce for the same
 * album.
 */
#include "../support/Fixtures.h"
#include "../support/ScriptedDialogs.h"
#include "album/AlbumFile.h"
#include "album/AlbumLoader.h"
#include "album/AppContext.h"
#include "album/Geometry.h"
#include "app/AlbumOpening.h"
#include "output/PageExport.h"
#include "output/ui/HeadlessCommands.h"
#include "platform/Errors.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The path is fixed at compile time from KREL_PROGRAM_DIR, so every process test runs the program
// built next to these tests.
const QString Program = QStringLiteral(KREL_PROGRAM_DIR "/krel-album");

TEST(HeadlessParsing, ReadsBothCommandsWithTheirDefaults) {
    // Options after the album come in any order. --out is split at its last slash, so
    // "/tmp/x/Book" gives folder "/tmp/x" and base name "Book". With no --quality, the quality
    // position defaults to 10.
    const HeadlessRequest e = ParseHeadlessCommand(
        {"--export-pages", "a.kpa", "--size", "1500x2102", "--out", "/tmp/x/Book"});
    EXPECT_EQ(e.Command, HeadlessRequest::Kind::ExportPages);
    EXPECT_EQ(e.Album, "a.kpa");
    EXPECT_EQ(e.Width, 1500);
    EXPECT_EQ(e.Height, 2102);
    EXPECT_EQ(e.QualityPosition, 10);
    EXPECT_EQ(e.OutFolder, "/tmp/x");
    EXPECT_EQ(e.OutName, "Book");

    // --to comes before --from here, which shows the range options are read by name, not by
    // position.
    const HeadlessRequest p = ParseHeadlessCommand(
        {"--print-pdf", "o.pdf", "a.kpa", "--to", "4", "--copies", "2", "--from", "1"});
    EXPECT_EQ(p.Command, HeadlessRequest::Kind::PrintPdf);
    EXPECT_EQ(p.PdfFile, "o.pdf");
    EXPECT_EQ(p.FromPage, 1);
    EXPECT_EQ(p.ToPage, 4);
    EXPECT_EQ(p.Copies, 2);
    // Without --from, FromPage stays empty rather than 0, so "every page" stays distinct from a
    // range that starts at the cover.
    EXPECT_FALSE(ParseHeadlessCommand({"--print-pdf", "o.pdf", "a.kpa"}).FromPage.has_value());

    // With only --from given, ToPage stays empty, leaving the range open at its end.
    const HeadlessRequest q =
        ParseHeadlessCommand({"--print", "Office", "a.kpa", "--from", "3", "--copies", "4"});
    EXPECT_EQ(q.Command, HeadlessRequest::Kind::PrintQueue);
    EXPECT_EQ(q.Queue, "Office");
    EXPECT_EQ(q.Album, "a.kpa");
    EXPECT_EQ(q.FromPage, 3);
    EXPECT_FALSE(q.ToPage.has_value());
    EXPECT_EQ(q.Copies, 4);
}

TEST(HeadlessParsing, RefusesIncompleteOrWrongArguments) {
    // Each entry breaks one rule. They cover a missing --size or --out, an --out ending in a slash
    // and so naming no file, a size that is not WxH, and quality above 10. Other entries use an
    // option the command does not take, an option left without its value, or leave out the album.
    // The last ones ask for zero copies or a negative page.
    const QStringList bad[] = {
        {"--export-pages", "a.kpa", "--out", "/tmp/B"},
        {"--export-pages", "a.kpa", "--size", "100x200"},
        {"--export-pages", "a.kpa", "--size", "100x200", "--out", "/tmp/"},
        {"--export-pages", "a.kpa", "--size", "wide", "--out", "/tmp/B"},
        {"--export-pages", "a.kpa", "--size", "100x200", "--out", "/tmp/B", "--quality", "11"},
        {"--export-pages", "a.kpa", "--size", "100x200", "--out", "/tmp/B", "--copies", "2"},
        {"--export-pages", "a.kpa", "--size"},
        {"--export-pages"},
        {"--print-pdf", "o.pdf"},
        {"--print-pdf", "o.pdf", "a.kpa", "--copies", "0"},
        {"--print-pdf", "o.pdf", "a.kpa", "--from", "-1"},
        {"--print-pdf", "o.pdf", "a.kpa", "--quality", "3"},
        {"--print", "Office"},
        {"--print", "Office", "a.kpa", "--size", "100x200"},
        {"--print", "Office", "a.kpa", "--copies", "0"},
    };
    // The joined arguments go into the failure text so a failing entry can be told from the
    // others.
    for (const QStringList& arguments : bad)
        EXPECT_THROW((void)ParseHeadlessCommand(arguments), KrelError)
            << arguments.join(' ').toStdString();
}

// An album of the installed Classic theme with pictures of a temporary folder.
class HeadlessRuns : public ::testing::Test {
protected:
    // Even i gives a 400x300 picture and odd i gives 300x400, each with its own hue i*50. The
    // pictures sit beside Trip.kpa in the same temporary folder, so the last test can delete them.
    void SetUp() override {
        QStringList pictures;
        for (int i = 0; i < 6; ++i)
            pictures << WritePicture(dir.filePath(QStringLiteral("p%1.jpg").arg(i)),
                                     i % 2 ? 300 : 400, i % 2 ? 400 : 300,
                                     QColor::fromHsv(i * 50, 200, 200));
        const TAlbum album = ClassicAlbum(QStringLiteral("Trip"), OrientationHorizontal, pictures);
        albumFile = dir.filePath("Trip.kpa");
        WriteAlbumFile(albumFile, album);
    }

    // Waits up to 60 seconds. A crash returns -1, so it can never pass as exit code 0 or 1.
    // Standard error is read only when the caller asks for it.
    static int Run(const QStringList& arguments, QString* errors = nullptr) {
        QProcess process;
        process.start(Program, arguments);
        EXPECT_TRUE(process.waitForFinished(60000));
        if (errors)
            *errors = QString::fromLocal8Bit(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QTemporaryDir dir;
    QString albumFile;
};

// The headless export must match, byte for byte, SaveAllPages run on the album as the program
// itself loads it.
TEST_F(HeadlessRuns, ExportWritesTheSameFilesAsSavingAllPagesInTheProgram) {
    const QString out = dir.filePath("out");
    QDir().mkpath(out);
    ASSERT_EQ(Run({"--export-pages", albumFile, "--size", "600x900", "--quality", "8", "--out",
                   out + "/Book"}),
              0);

    // The same album loaded and saved by the program's own "All page".
    ScriptedDialogs dialogs;
    AlbumSession session;
    SelektSizePage(session, 1280);
    AppContext context;
    context.ProgramFolder = QStringLiteral(KREL_PROGRAM_DIR "/");
    context.Dialogs = &dialogs;
    context.Session = &session;
    const QString inProgram = dir.filePath("in");
    QDir().mkpath(inProgram);
    // OpenAndShowAlbum invokes this hook once the album is shown. It saves session.Album with the
    // same 600x900 size and quality position 8 as the command line used.
    context.ShowAlbumView = [&] {
        NullProgress progress;
        OutputPen pen;
        SaveAllPages({context.ProgramFolder, &session.Album, QSize(600, 900), 8}, inProgram, "Book",
                     progress, pen);
    };
    ASSERT_EQ(OpenAndShowAlbum(context, albumFile), LoadResult::Shown);
    // Six pictures make three spreads here, so with the front and back covers there are eight page
    // files.
    ASSERT_EQ(session.Album.SpreadCount, 3);

    const QStringList names = QDir(out).entryList(QDir::Files, QDir::Name);
    // The cover is 0_L, each spread n gives n_L and n_R, and the back cover is (SpreadCount +
    // 1)_R, which is 4_R here.
    EXPECT_EQ(names, QStringList({"Book0_L.jpg", "Book1_L.jpg", "Book1_R.jpg", "Book2_L.jpg",
                                  "Book2_R.jpg", "Book3_L.jpg", "Book3_R.jpg", "Book4_R.jpg"}));
    EXPECT_EQ(QDir(inProgram).entryList(QDir::Files, QDir::Name), names);
    for (const QString& name : names) {
        QFile a(QDir(out).filePath(name)), b(QDir(inProgram).filePath(name));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
        // Comparing with == inside EXPECT_TRUE keeps a failure report to the file name instead of
        // printing JPEG bytes.
        EXPECT_TRUE(a.readAll() == b.readAll()) << name.toStdString();
    }
}

// Pages 2 to 4 make three pages, and two copies make six PDF pages.
TEST_F(HeadlessRuns, PrintPdfHasOnePageAPrintedPageAndTheTwoSidedMessages) {
    const QString pdf = dir.filePath("book.pdf");
    QString errors;
    ASSERT_EQ(
        Run({"--print-pdf", pdf, albumFile, "--from", "2", "--to", "4", "--copies", "2"}, &errors),
        0);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Latin-1 maps each byte to one character, so the binary PDF can be searched as text.
    const QString text = QString::fromLatin1(file.readAll());
    // "[^s]" after "/Page" leaves out the "/Pages" tree nodes, so only leaf pages are counted.
    EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))), 6);
    QStringList messages;
    // Only lines with the 12-character "krel-album: " prefix are the two-sided messages. mid(12)
    // strips the prefix, and other standard-error output is ignored.
    for (const QString& line : errors.split('\n'))
        if (line.startsWith("krel-album: "))
            messages << line.mid(12);
    // Turn and new-sheet prompts alternate without resetting at the copy boundary. Copy 1 runs
    // invert, new, invert, then the ready message with one copy left. Copy 2 continues new,
    // invert, new, then ready with none left.
    EXPECT_EQ(messages, QStringList({"Invert a page", "New page", "Invert a page",
                                     QString::fromUtf8("Copy № 1redy. Remainder 1."), "New page",
                                     "Invert a page", "New page",
                                     QString::fromUtf8("Copy № 2redy. Remainder 0.")}));

    // Every page by default: pages 0 to 7 of three spreads.
    file.close();
    // With no range, all of pages 0 to 7 print. The run overwrites the same PDF file.
    ASSERT_EQ(Run({"--print-pdf", pdf, albumFile}), 0);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(file.readAll())
                  .count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))),
              8);
}

// Each failure must exit with code 1, and its standard error must contain the expected text. Only
// a substring is matched, so the text around it may vary.
TEST_F(HeadlessRuns, FailuresExitWithOneAndAMessage) {
    struct Case {
        QStringList arguments;
        const char* message;
    };
    // A bad --copies value is reported by its option name. A missing album is reported even when
    // the queue does not exist either. 9 is past page 7, the last page of this album.
    const Case cases[] = {
        {{"--export-pages", dir.filePath("none.kpa"), "--size", "60x90", "--out",
          dir.filePath("B")},
         "Album file not found"},
        {{"--export-pages", albumFile, "--size", "60x90", "--out", dir.filePath("no/B")},
         "Folder not found"},
        {{"--print-pdf", dir.filePath("o.pdf"), albumFile, "--from", "3", "--to", "9"},
         "no pages 3 to 9"},
        {{"--print-pdf", dir.filePath("o.pdf"), albumFile, "--copies", "x"}, "--copies"},
        {{"--print", "krel-no-such-queue", albumFile},
         "Could not complete the Print command because the selected printer not be found."},
        {{"--print", "krel-no-such-queue", dir.filePath("none.kpa")}, "Album file not found"},
    };
    for (const Case& c : cases) {
        QString errors;
        EXPECT_EQ(Run(c.arguments, &errors), 1) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(errors.contains(QString::fromUtf8(c.message))) << errors.toStdString();
    }
    // An album none of whose pictures is left prints nothing.
    for (int i = 0; i < 6; ++i)
        QFile::remove(dir.filePath(QStringLiteral("p%1.jpg").arg(i)));
    QString errors;
    EXPECT_EQ(Run({"--print-pdf", dir.filePath("o.pdf"), albumFile}, &errors), 1);
    // A failed print must leave no partial PDF behind.
    EXPECT_FALSE(QFile::exists(dir.filePath("o.pdf")));
}

} // namespace
