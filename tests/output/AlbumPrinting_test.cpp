/*
 * Tests the album's print command through scripted dialogs. The fixture builds a five-spread album
 * and lists one print queue. Each test scripts the print dialog's setup callback and queues its
 * answer before PrintAlbum runs, then counts the pages of the PDF written and the messages shown.
 * Further tests read the range the dialog presets, the pixel size PrinterSink picks for an A4 PDF
 * page, and how ChoiceOfPrintDialog reads a QPrinter. They also check that a single error message
 * appears when no queue exists or the printer cannot start.
 */
#include "../support/ScriptedDialogs.h"
#include "OutputFixture.h"
#include "album/AppContext.h"
#include "output/PrintFlow.h"
#include "output/ui/AlbumPrinting.h"
#include "output/ui/PrinterSink.h"

#include <QFile>
#include <QPageRanges>
#include <QPrinter>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Counts page objects by matching "/Type /Page" not followed by "s", which skips the "/Pages" tree
// node; returns -1 when the file cannot be opened.
int PdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return QString::fromLatin1(file.readAll())
        .count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]")));
}

class PrintCommand : public ::testing::Test {
protected:
    void SetUp() override {
        WriteTheme(folder);
        session.Album = MakeAlbum(folder, 5, OrientationVertical); // pages 0 to 9
        context.ProgramFolder = folder.Path();
        context.Dialogs = &dialogs;
        context.ProgressWindow = &progress;
        context.Session = &session;
        // One queue is listed so the print dialog is offered; a later test replaces it with an
        // empty list.
        context.PrintQueues = [] { return QStringList{"Test queue"}; };
    }

    void Print() {
        QPrinter printer(QPrinter::HighResolution);
        // The callback counts the repaints the print command asks for.
        PrintAlbum(context, printer, pen, [this] { ++repaints; });
    }

    // The user picks a PDF printer, a page range of the dialog (0: all pages) and copies.
    void Choose(const QString& pdf, int from, int to, int copies) {
        // The preset range is captured before the callback overwrites it, and the true answer
        // queued below accepts the dialog. A from of 0 selects all pages.
        dialogs.OnPrintSetup = [=, this](QPrinter& printer) {
            presetFrom = printer.fromPage();
            presetTo = printer.toPage();
            SetUpPdfPrinter(printer, pdf);
            if (from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            } else {
                printer.setPrintRange(QPrinter::AllPages);
            }
            printer.setCopyCount(copies);
        };
        dialogs.PrintAnswers.enqueue(true);
    }

    TempProgramFolder folder;
    QTemporaryDir out;
    ScriptedDialogs dialogs;
    RecordingProgress progress;
    AlbumSession session;
    AppContext context;
    OutputPen pen;
    int repaints = 0;
    int presetFrom = -1, presetTo = -1;
};

// The dialog numbers pages as they are printed: spread 3 is "5 | 6". The front cover presets no
// range (Qt holds none from 0); the back cover's range is cut to its one page.
TEST_F(PrintCommand, TheDialogOffersThePagesOfTheSpreadShown) {
    struct Case {
        int spread, from, to;
    };
    // Spread 3 holds pages 5 and 6, the front cover (spread 0) presets 0 to 0, and the back cover
    // (spread 6) presets only page 9.
    for (const Case& c : {Case{0, 0, 0}, Case{3, 5, 6}, Case{6, 9, 9}}) {
        session.CurrentSpread = c.spread;
        dialogs.OnPrintSetup = [this](QPrinter& printer) {
            presetFrom = printer.fromPage();
            presetTo = printer.toPage();
        };
        // No answer is queued, so the dialog is declined.
        Print(); // cancelled: nothing printed, nothing said
        EXPECT_EQ(presetFrom, c.from) << c.spread;
        EXPECT_EQ(presetTo, c.to) << c.spread;
    }
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_EQ(progress.Shown, 0);
    // Each of the three declined prints still asks for one repaint.
    EXPECT_EQ(repaints, 3);
}

TEST_F(PrintCommand, PrintsTheChosenRangeIntoAPdfPrinterWithTheTwoSidedMessages) {
    const QString pdf = out.filePath("range.pdf");
    session.CurrentSpread = 3;
    Choose(pdf, 5, 6, 1);
    Print();
    EXPECT_EQ(PdfPages(pdf), 2);
    // The two pages printed two-sided give one "Invert a page" and "New page" pair, then the copy
    // message.
    EXPECT_EQ(dialogs.Texts(), QStringList({"Invert a page", "New page",
                                            QString::fromUtf8("Copy № 1redy. Remainder 0.")}));

    const QString all = out.filePath("all.pdf");
    // Messages are cleared so only the second print's texts are counted.
    dialogs.Messages.clear();
    Choose(all, 0, 0, 2);
    Print();
    // The message for copy 2 appears exactly once.
    EXPECT_EQ(PdfPages(all), 20) << "ten pages, twice";
    EXPECT_EQ(dialogs.Texts().count(QString::fromUtf8("Copy № 2redy. Remainder 0.")), 1);
    // Every progress window shown has been closed.
    EXPECT_EQ(progress.Closed, progress.Shown);
}

TEST_F(PrintCommand, APdfPageOfA4At300DpiIsRenderedAtItsPrinterPixels) {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, out.filePath("a4.pdf"));
    PrinterSink sink(printer);
    const PrinterPage page = sink.Page();
    EXPECT_EQ(page.Resolution, 300);
    ASSERT_EQ(ChoosePrintResolution(page), 300);
    const QSize size = sink.UseResolution(300);
    EXPECT_EQ(size, QSize(printer.width(), printer.height()));
    // 595 points make 595 / 72 × 300 ≈ 2479 pixels, hence the tolerance of one; 842 points give
    // about 3508.
    EXPECT_NEAR(size.width(), 2480, 1); // A4 is 595 points wide in Qt
    EXPECT_EQ(size.height(), 3508);
    // The printable rectangle in points converts back to the same pixel size.
    EXPECT_EQ(PrintablePixels(page.PrintablePoints, 300), size);
}

TEST_F(PrintCommand, WithoutAnyPrintQueueOnlyThePrinterErrorIsShownOnce) {
    context.PrintQueues = [] { return QStringList(); };
    bool dialogShown = false;
    dialogs.OnPrintSetup = [&](QPrinter&) { dialogShown = true; };
    dialogs.PrintAnswers.enqueue(true);
    Print();
    // Without a queue the dialog is never opened and no progress window appears.
    EXPECT_FALSE(dialogShown);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(dialogs.Messages[0],
              (ShownMessage{PrinterErrorText, MessageKind::Error, MessageButtons::Yes}));
    EXPECT_EQ(progress.Shown, 0);
}

TEST(PrintDialogChoice, ReadsTheDialogsPagesPageSetOrderAndCopies) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrintRange(QPrinter::AllPages);
    PrintChoice all = ChoiceOfPrintDialog(printer);
    EXPECT_TRUE(all.AllPages);
    EXPECT_EQ(all.Set, PageSet::All);
    EXPECT_FALSE(all.Reverse);
    // An all-pages choice defaults to the full page set, forward order and two-sided printing.
    EXPECT_TRUE(all.TwoSided);

    printer.setPrintRange(QPrinter::PageRange);
    printer.setPageRanges(QPageRanges::fromString(QStringLiteral("1,3,5-7")));
    printer.setPageOrder(QPrinter::LastPageFirst);
    printer.setCopyCount(3);
    const PrintChoice listed = ChoiceOfPrintDialog(printer);
    EXPECT_FALSE(listed.AllPages);
    // Single pages become ranges of one page each.
    EXPECT_EQ(listed.Ranges, (QVector<PageRange>{{1, 1}, {3, 3}, {5, 7}}));
    EXPECT_TRUE(listed.Reverse);
    EXPECT_EQ(listed.Copies, 3);

    // setFromTo replaces the listed ranges with the single range 2 to 4.
    printer.setFromTo(2, 4);
    EXPECT_EQ(ChoiceOfPrintDialog(printer).Ranges, (QVector<PageRange>{{2, 4}}));
}

// The page set travels as a CUPS option, which only a CUPS queue holds: the CUPS test covers it.
TEST_F(PrintCommand, APageListInReverseOrderPrintsJustThosePages) {
    const QString pdf = out.filePath("list.pdf");
    dialogs.OnPrintSetup = [=](QPrinter& printer) {
        SetUpPdfPrinter(printer, pdf);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setPageRanges(QPageRanges::fromString(QStringLiteral("2-4,9")));
        printer.setPageOrder(QPrinter::LastPageFirst);
    };
    dialogs.PrintAnswers.enqueue(true);
    Print();
    // Pages 2, 3, 4 and 9 printed last page first give four PDF pages and two "Invert a page" and
    // "New page" pairs.
    EXPECT_EQ(PdfPages(pdf), 4) << "dialog pages 9, 4, 3 and 2";
    EXPECT_EQ(dialogs.Texts(),
              QStringList({"Invert a page", "New page", "Invert a page", "New page",
                           QString::fromUtf8("Copy № 1redy. Remainder 0.")}));
}

TEST_F(PrintCommand, APrinterThatCannotStartShowsThePrinterMessage) {
    // The output folder does not exist, so the printer cannot start.
    Choose(out.filePath("missing/folder/x.pdf"), 0, 0, 1);
    Print();
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(dialogs.Messages[0],
              (ShownMessage{PrinterErrorText, MessageKind::Error, MessageButtons::Yes}));
    // Even after that failure, every progress window shown has been closed.
    EXPECT_EQ(progress.Closed, progress.Shown);
}

} // namespace
