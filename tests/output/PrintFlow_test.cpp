/*
 * Tests the print flow. RunPrint sends a PageSink the pages that PrintedPages picks from a
 * PrintChoice, at a resolution from ChoosePrintResolution. Between pages it shows the two-sided
 * prompts through scripted dialogs. RecordingSink plays the printer: it keeps each page image and
 * job name and can refuse one job. The Printing fixture joins it to a theme folder, dialogs,
 * progress, a repaint counter and a pen through PrintServices. Tests without the fixture cover
 * page numbering, presets, page selection and its refusals, resolution choice, the fallback size
 * and resolution parsing.
 */
#include "../support/ScriptedDialogs.h"
#include "OutputFixture.h"
#include "output/PageExport.h"
#include "output/PrintFlow.h"

#include <gtest/gtest.h>

namespace {

// A printer that keeps every page it is sent, and can fail at one of them. Its printable page is
// 1 x 1.5 inches at 300 dots per inch: 300 x 450 printer pixels.
class RecordingSink : public PageSink {
public:
    // 72x108 points is 1 x 1.5 inches; the last field lists accepted resolutions and is empty
    // here.
    PrinterPage Printer{QSizeF(72, 108), 300, {}};
    // Compared with the number of pages already kept, so FailAt = 2 lets pages 0 and 1 through.
    int FailAt = -1; // index of the job that the printer refuses
    int Resolution = 0;
    QVector<QImage> Pages;
    QStringList Jobs;

    [[nodiscard]] PrinterPage Page() const override { return Printer; }
    // Returns the printable area in pixels at the chosen dpi. Resolution stays 0 when this is
    // never called, which the fallback test checks.
    QSize UseResolution(int dpi) override {
        Resolution = dpi;
        return PrintablePixels(Printer.PrintablePoints, dpi);
    }
    // The throw comes before the page is stored, so a refused page is never kept.
    void PrintPage(const QImage& page, const QString& jobName) override {
        if (Pages.size() == FailAt)
            throw PrinterError();
        Pages.push_back(page);
        Jobs.push_back(jobName);
    }
};

// Leaves AllPages at its default and sets only the copy count; Pages below is the one that sets it
// to false.
PrintChoice All(int copies = 1) {
    PrintChoice choice;
    choice.Copies = copies;
    return choice;
}

// Each range is an inclusive pair of printed page numbers.
PrintChoice Pages(QVector<PageRange> ranges, int copies = 1) {
    PrintChoice choice;
    choice.AllPages = false;
    choice.Ranges = std::move(ranges);
    choice.Copies = copies;
    return choice;
}

class Printing : public ::testing::Test {
protected:
    void SetUp() override { WriteTheme(folder); }

    // Five pictures in layout 1: one contents spread, picture spreads 2 to 4 (pages 0 to 9).
    void Print(const TAlbum& album, PrintChoice choice) {
        // The services are rebuilt on each call, so they point at this call's album. The lambda
        // counts the repaints RunPrint asks for.
        services =
            PrintServices{folder.Path(), &album, &dialogs, &progress, [this] { ++repaints; }, &pen};
        RunPrint(services, choice, sink);
    }

    TempProgramFolder folder;
    ScriptedDialogs dialogs;
    RecordingProgress progress;
    RecordingSink sink;
    OutputPen pen;
    PrintServices services;
    int repaints = 0;
};

TEST(PrintPages, NumberingAndPresets) {
    TAlbum album;
    album.Count = 3;
    album.Orientation = OrientationVertical;
    // The page-to-spread mapping is (p + 1) / 2, so page 0 is the cover, pages 1 and 2 are spread
    // 1, and page 7 is the back. Odd pages are left sides and even pages right sides.
    ComputeDerivedNumbers(album); // spreads 0 to 4, pages 0 to 7
    EXPECT_EQ(LastPrintedPage(album), 7);
    const int spreads[] = {0, 1, 1, 2, 2, 3, 3, 4};
    for (int p = 0; p <= 7; ++p)
        EXPECT_EQ(SpreadOfPrintedPage(p), spreads[p]) << p;
    EXPECT_EQ(SideOfPrintedPage(5), PageSide::Left);
    EXPECT_EQ(SideOfPrintedPage(6), PageSide::Right);

    // A preset runs from page 0 to the last page and adds the pages of the given spread. Spread 3
    // holds pages 5 and 6, and the back spread 4 holds only page 7.
    EXPECT_EQ(PrintPresetFor(album, 0), (PrintPreset{0, 7, 0, 0}));
    EXPECT_EQ(PrintPresetFor(album, 3), (PrintPreset{0, 7, 5, 6}));
    EXPECT_EQ(PrintPresetFor(album, 4), (PrintPreset{0, 7, 7, 7})) << "back cover: cut";
    // The remainder is copies minus the copy just finished: 2 - 1 = 1.
    EXPECT_EQ(CopyReadyText(1, 2), QString::fromUtf8("Copy № 1redy. Remainder 1."));
}

TEST_F(Printing, AWholeAlbumAlternatesTurnAndNewSheet) {
    const TAlbum album = MakeAlbum(folder, 2, OrientationVertical); // spreads 0 to 3
    ASSERT_EQ(album.SpreadCount, 2);
    // Two pictures give pages 0 to 5. Every page is followed by an alternating turn or new-sheet
    // prompt, then one ready message ends the copy.
    Print(album, All());
    EXPECT_EQ(sink.Pages.size(), 6);
    EXPECT_EQ(dialogs.Texts(), QStringList({"Invert a page", "New page", "Invert a page",
                                            "New page", "Invert a page", "New page",
                                            QString::fromUtf8("Copy № 1redy. Remainder 0.")}));
    for (const ShownMessage& m : dialogs.Messages) {
        EXPECT_EQ(m.Kind, MessageKind::Confirmation);
        EXPECT_EQ(m.Buttons, MessageButtons::Yes);
    }
    // The repaint count equals the seven messages in number. Progress opens and closes once per
    // page, and its range is SpreadCount + 2 = 4.
    EXPECT_EQ(repaints, 7);
    EXPECT_EQ(progress.Shown, 6);
    EXPECT_EQ(progress.Closed, 6);
    EXPECT_EQ(progress.Max, 4);
}

TEST_F(Printing, CopiesRepeatTheRangeWithoutResettingTheTurnOver) {
    const TAlbum album = MakeAlbum(folder, 5, OrientationVertical);
    // Pages 5 and 6 give one turn and one new sheet. The second run prints pages 1 to 3 twice, and
    // the alternation carries on across the copy boundary.
    Print(album, Pages({{5, 6}}));
    EXPECT_EQ(dialogs.Texts(), QStringList({"Invert a page", "New page",
                                            QString::fromUtf8("Copy № 1redy. Remainder 0.")}));
    dialogs.Messages.clear();
    sink.Pages.clear();
    Print(album, Pages({{1, 3}}, 2));
    EXPECT_EQ(sink.Pages.size(), 6);
    EXPECT_EQ(dialogs.Texts(), QStringList({"Invert a page", "New page", "Invert a page",
                                            QString::fromUtf8("Copy № 1redy. Remainder 1."),
                                            "New page", "Invert a page", "New page",
                                            QString::fromUtf8("Copy № 2redy. Remainder 0.")}));
}

TEST_F(Printing, NoCopiesPrintNothingAndSayNothing) {
    const TAlbum album = MakeAlbum(folder, 5, OrientationVertical);
    // Zero copies show no progress window at all.
    Print(album, All(0));
    EXPECT_TRUE(sink.Pages.isEmpty());
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    EXPECT_EQ(progress.Shown, 0);
}

TEST_F(Printing, OddPagesOnTheLeftBackgroundEvenOnesOnTheRight) {
    const TAlbum album = MakeAlbum(folder, 3, OrientationVertical); // pages 0 to 7
    Print(album, All());
    ASSERT_EQ(sink.Pages.size(), 8);
    const QColor expected[] = {CoverColour, LeftColour, RightColour, LeftColour,
                               RightColour, LeftColour, RightColour, BackColour};
    for (int p = 0; p < 8; ++p) {
        EXPECT_EQ(sink.Pages[p].size(), QSize(300, 450)) << p;
        // Printed pages are not JPEG-encoded, so colours are compared exactly.
        EXPECT_EQ(sink.Pages[p].pixelColor(1, 1), expected[p]) << p;
    }
    // Picture pages carry their rules, under the left frame on both sides.
    const PageFrames frames = FramesFor(OrientationVertical, 300, 450);
    const int y = frames.Left1.Bottom + 450 / 21;
    // Both a left page (3) and a right page (4) have their rule under the left frame, 450/13
    // pixels in from its left edge.
    for (int p : {3, 4})
        EXPECT_EQ(sink.Pages[p].pixelColor(frames.Left1.Left + 450 / 13, y), NoteRuleColour) << p;
}

TEST_F(Printing, APrinterErrorStopsWithThePagesBeforeItPrinted) {
    const TAlbum album = MakeAlbum(folder, 3, OrientationVertical);
    sink.FailAt = 2;
    // Pages 0 and 1 print with their prompts, then the printer error propagates. Each progress
    // window that was shown is closed.
    EXPECT_THROW(Print(album, All()), PrinterError);
    EXPECT_EQ(sink.Pages.size(), 2);
    EXPECT_EQ(dialogs.Texts(), QStringList({"Invert a page", "New page"}));
    EXPECT_EQ(progress.Closed, progress.Shown);
    // A default-constructed PrinterError carries this text.
    EXPECT_EQ(PrinterError().Message,
              "Could not complete the Print command because the selected printer not be "
              "found.Please select a printer from the control panel and try again.");
}

TEST_F(Printing, AMissingThemePictureStopsWithoutTwoSidedMessage) {
    TAlbum album = MakeAlbum(folder, 3, OrientationVertical);
    album.RightPath = QStringLiteral("Themes\\Plain\\Gone.bmp");
    // Page 1 is a left side and prints with its prompt. Page 2 needs the missing right background
    // and fails while rendering, before its prompt.
    EXPECT_THROW(Print(album, Pages({{1, 4}})), PictureError);
    EXPECT_EQ(sink.Pages.size(), 1);
    EXPECT_EQ(dialogs.Texts(), QStringList({"Invert a page"}));
    EXPECT_EQ(progress.Closed, progress.Shown);
}

TEST_F(Printing, APageTooLargeAtEveryResolutionFallsBackWithItsProportionsAfterAWarning) {
    const TAlbum album = MakeAlbum(folder, 2, OrientationVertical);
    // At 600 or 400 dpi a 40 x 30 inch page is too large, so no resolution is chosen.
    sink.Printer = PrinterPage{QSizeF(72 * 40, 72 * 30), 600, {600, 400}}; // 40 x 30 inches
    Print(album, Pages({{0, 0}}));
    ASSERT_EQ(sink.Pages.size(), 1);
    // The fallback keeps the 4:3 page: width 2362, height 2362 * 3 / 4 ≈ 1772. UseResolution is
    // never called, and the first dialog is a Warning.
    EXPECT_EQ(sink.Pages[0].size(), QSize(2362, 1772)) << "four to three, as the page";
    EXPECT_EQ(sink.Resolution, 0) << "the printer keeps its resolution and scales";
    ASSERT_FALSE(dialogs.Messages.isEmpty());
    EXPECT_EQ(dialogs.Messages[0],
              (ShownMessage{"Could not complete printing because the scrath disk are full. New "
                            "size picture: height = 3543, width := 2362.",
                            MessageKind::Warning, MessageButtons::Yes}));
}

TEST_F(Printing, AHighResolutionPrinterPrintsAtTheHighestResolutionThatFitsWithoutAWarning) {
    const TAlbum album = MakeAlbum(folder, 2, OrientationVertical);
    // 2 x 3 inches: 150 and 121 million pixels at 5000 and 4500 dots per inch, past the cap.
    sink.Printer = PrinterPage{QSizeF(144, 216), 5000, {150, 4500, 300, 5000}};
    Print(album, Pages({{0, 0}}));
    EXPECT_EQ(sink.Resolution, 300);
    ASSERT_EQ(sink.Pages.size(), 1);
    EXPECT_EQ(sink.Pages[0].size(), QSize(600, 900)) << "the printable page at 300 dpi";
    EXPECT_EQ(dialogs.Texts(),
              QStringList({"Invert a page", QString::fromUtf8("Copy № 1redy. Remainder 0.")}));
}

TEST_F(Printing, AListOfPagesPrintsThoseInOrderWithTheMessagesOfThePagesThatPrint) {
    TAlbum album = MakeAlbum(folder, 5, OrientationVertical); // pages 0 to 9
    album.Name = QStringLiteral("Trip");
    // Pages 0, 2, 4, 5 and 6 print in order. The prompts alternate after each one, so the fifth is
    // a turn, followed by the ready message.
    Print(album, Pages({{0, 0}, {2, 2}, {4, 6}}));
    ASSERT_EQ(sink.Pages.size(), 5);
    // Jobs are named by the numbers printed on the pages.
    EXPECT_EQ(sink.Jobs, QStringList({"The Krel - Trip - page 0", "The Krel - Trip - page 2",
                                      "The Krel - Trip - page 4", "The Krel - Trip - page 5",
                                      "The Krel - Trip - page 6"}));
    EXPECT_EQ(sink.Pages[0].pixelColor(1, 1), CoverColour);
    EXPECT_EQ(sink.Pages[1].pixelColor(1, 1), RightColour) << "album page 2";
    EXPECT_EQ(dialogs.Texts(),
              QStringList({"Invert a page", "New page", "Invert a page", "New page",
                           "Invert a page", QString::fromUtf8("Copy № 1redy. Remainder 0.")}));
}

TEST_F(Printing, BatchPrintingAsksNothing) {
    const TAlbum album = MakeAlbum(folder, 2, OrientationVertical);
    PrintChoice choice = All(2);
    // With TwoSided off, no prompt and no ready message are shown. Two copies of six pages make 12
    // pages.
    choice.TwoSided = false;
    Print(album, choice);
    EXPECT_EQ(sink.Pages.size(), 12);
    EXPECT_TRUE(dialogs.Messages.isEmpty());
    // An album without a name leaves out its part of the job name.
    EXPECT_EQ(sink.Jobs.front(), "The Krel - page 0") << "an album without a name";
}

TEST_F(Printing, ARangeOutsideTheAlbumIsRefused) {
    const TAlbum album = MakeAlbum(folder, 2, OrientationVertical);
    // Page 6 is past page 5, the last of this album, and 3 to 2 is a reversed range. Both are
    // refused before anything prints or any message is shown.
    EXPECT_THROW(Print(album, Pages({{4, 6}})), KrelError);
    EXPECT_THROW(Print(album, Pages({{3, 2}})), KrelError);
    EXPECT_TRUE(sink.Pages.isEmpty());
    EXPECT_TRUE(dialogs.Messages.isEmpty());
}

TEST(PrintPages, ChosenPagesInOrder) {
    TAlbum album;
    album.Count = 5;
    album.Orientation = OrientationVertical;
    ComputeDerivedNumbers(album); // pages 0 to 9
    ASSERT_EQ(LastPrintedPage(album), 9);
    struct Case {
        const char* what;
        PrintChoice choice;
        QVector<int> pages;
    };
    // Copies the choice with the odd/even filter and the reverse flag set.
    auto with = [](PrintChoice c, PageSet set, bool reverse) {
        c.Set = set;
        c.Reverse = reverse;
        return c;
    };
    // Ranges are merged into one ordered set with no repeats, then filtered by Set, then reversed
    // if asked. For example, 6–8, 1 and 5–7 give 1, 5, 6, 7, 8.
    const Case cases[] = {
        {"all", All(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"list and range", Pages({{0, 0}, {2, 2}, {4, 6}}), {0, 2, 4, 5, 6}},
        {"given out of order, overlapping", Pages({{6, 8}, {1, 1}, {5, 7}}), {1, 5, 6, 7, 8}},
        {"one page", Pages({{9, 9}}), {9}},
        {"odd", with(All(), PageSet::Odd, false), {1, 3, 5, 7, 9}},
        {"even of a range", with(Pages({{2, 6}}), PageSet::Even, false), {2, 4, 6}},
        {"odd of a range", with(Pages({{2, 6}}), PageSet::Odd, false), {3, 5}},
        {"reversed", with(Pages({{0, 0}, {4, 5}}), PageSet::All, true), {5, 4, 0}},
        {"reversed even", with(All(), PageSet::Even, true), {8, 6, 4, 2, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintedPages(album, c.choice), c.pages) << c.what;
}

TEST(PrintPages, RefusalsNameThePagesAsTheyAreNumbered) {
    TAlbum album;
    album.Count = 5;
    album.Orientation = OrientationVertical;
    ComputeDerivedNumbers(album);
    struct Case {
        PrintChoice choice;
        const char* message;
    };
    PrintChoice odd = Pages({{2, 2}});
    odd.Set = PageSet::Odd;
    // The messages use the page numbers as typed, with "page" for a single page and "pages" for a
    // range. They also cover an empty choice and a filter that leaves no page.
    const Case cases[] = {
        {Pages({{0, 3}, {9, 12}}), "The album has no pages 9 to 12; its pages are 0 to 9."},
        {Pages({{10, 10}}), "The album has no page 10; its pages are 0 to 9."},
        {Pages({{4, 2}}), "The album has no pages 4 to 2; its pages are 0 to 9."},
        {Pages({}), "No pages were chosen to print."},
        {odd, "The pages chosen hold no odd page to print."},
    };
    for (const Case& c : cases) {
        try {
            (void)PrintedPages(album, c.choice);
            ADD_FAILURE() << c.message;
        } catch (const KrelError& e) {
            EXPECT_EQ(e.Message, c.message);
        }
    }
}

// The printer's own resolution is used when its printable area fits. Otherwise the highest
// accepted resolution that fits is used. An own resolution of 0 with no list falls back to 300,
// and nullopt means nothing fits.
TEST(PrintResolution, ThePrintersOwnWhenItFitsOtherwiseTheHighestAcceptedThatFits) {
    const QSizeF a4(595, 842);
    struct Case {
        const char* what;
        PrinterPage page;
        std::optional<int> dpi;
    };
    const Case cases[] = {
        {"own fits", {a4, 300, {150, 300, 600, 1200}}, 300},
        {"own too large", {a4, 1200, {150, 300, 600, 1200, 2400}}, 600},
        {"none said: photo resolution", {a4, 0, {}}, 300},
        {"own too large, nothing else", {a4, 2400, {}}, std::nullopt},
        {"poster: nothing fits", {QSizeF(72 * 60, 72 * 40), 600, {600, 400, 300}}, std::nullopt},
        {"poster: a low one fits", {QSizeF(72 * 60, 72 * 40), 600, {600, 150, 200}}, 200},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChoosePrintResolution(c.page), c.dpi) << c.what;
    // A4 at 300 dpi is 595/72*300 ≈ 2479 by 842/72*300 ≈ 3508 pixels.
    EXPECT_EQ(PrintablePixels(a4, 300), QSize(2479, 3508));
}

TEST(PrintResolution, FallbackKeepsThePageProportionsAndCupsResolutionsParse) {
    // The page proportions are kept inside a box 2362 wide and 3543 high. 575x822 is bound by
    // width, giving height 2362*822/575 ≈ 3377. 100x300 is bound by height, giving width 3543/3 =
    // 1181.
    EXPECT_EQ(FallbackPageSize(QSizeF(575, 822)), QSize(2362, 3377));
    EXPECT_EQ(FallbackPageSize(QSizeF(100, 300)), QSize(1181, 3543));
    EXPECT_EQ(FallbackPageSize(QSizeF()), FallbackOutputSize);
    // The parser takes the first number of "XxYdpi". It converts dpcm to dpi, so 118 * 2.54 ≈ 300.
    // An empty string, a word or zero gives no value.
    EXPECT_EQ(ParseResolution("600dpi"), 600);
    EXPECT_EQ(ParseResolution("1200x600dpi"), 1200);
    EXPECT_EQ(ParseResolution("118dpcm"), 300);
    EXPECT_EQ(ParseResolution(""), std::nullopt);
    EXPECT_EQ(ParseResolution("high"), std::nullopt);
    EXPECT_EQ(ParseResolution("0dpi"), std::nullopt);
}

} // namespace
