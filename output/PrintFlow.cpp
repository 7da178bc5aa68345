/*
 * Turns the print dialog's choice into album page numbers and prints them. PrintedPages checks,
 * filters, sorts and orders the chosen pages. PrintBitmapSize picks the resolution and bitmap size
 * from the printer. RunPrint renders every page with one shared renderer and hands each to the
 * PageSink as its own job, once per copy. In two-sided mode it stops after every page and copy for
 * a confirmation.
 */
#include "output/PrintFlow.h"

#include "output/PageExport.h"
#include "output/ProgressCloser.h"

#include <algorithm>

namespace {

void Repaint(const PrintServices& services) {
    if (services.Repaint)
        services.Repaint();
}

void CheckRange(const TAlbum& album, const PageRange& range) {
    const int last = LastPrintedPage(album);
    // A range is kept when 0 ≤ From ≤ To ≤ last; a reversed range fails too.
    if (range.From >= 0 && range.To <= last && range.From <= range.To)
        return;
    const QString pages = range.From == range.To
                              ? QStringLiteral("page %1").arg(range.From)
                              : QStringLiteral("pages %1 to %2").arg(range.From).arg(range.To);
    // With 10 spreads and range 5 to 30: "The album has no pages 5 to 30; its pages are 0 to 21."
    throw KrelError(
        QStringLiteral("The album has no %1; its pages are 0 to %2.").arg(pages).arg(last));
}

bool InSet(int page, PageSet set) {
    switch (set) {
    // Pages are never negative here, since every range passed CheckRange first.
    case PageSet::Odd:
        return page % 2 == 1;
    case PageSet::Even:
        return page % 2 == 0;
    default:
        return true;
    }
}

} // namespace

int LastPrintedPage(const TAlbum& album) {
    // 10 spreads give 21: page 0, 20 spread pages, then page 21.
    return 2 * album.SpreadCount + 1;
}

int SpreadOfPrintedPage(int page) {
    // Page 0 is on spread 0, pages 1 and 2 are on spread 1, and page 21 with 10 spreads is on
    // spread 11.
    return (page + 1) / 2;
}

PageSide SideOfPrintedPage(int page) {
    // Page 0 comes out Right and the last page, being odd, comes out Left.
    return page % 2 == 1 ? PageSide::Left : PageSide::Right;
}

// Spread 3 gives 5 to 6. Spread 11 of a 10-spread album gives 21 to min(22, 21) = 21. Spread 0
// keeps 0 to 0.
PrintPreset PrintPresetFor(const TAlbum& album, int currentSpread) {
    PrintPreset preset{0, LastPrintedPage(album), 0, 0};
    if (currentSpread > 0) {
        preset.FromPage = std::min(2 * currentSpread - 1, preset.MaxPage);
        preset.ToPage = std::min(2 * currentSpread, preset.MaxPage);
    }
    return preset;
}

QVector<int> PrintedPages(const TAlbum& album, const PrintChoice& choice) {
    const QVector<PageRange> ranges =
        choice.AllPages ? QVector<PageRange>{{0, LastPrintedPage(album)}} : choice.Ranges;
    // Reached only with AllPages off and no ranges.
    if (ranges.isEmpty())
        throw KrelError(QStringLiteral("No pages were chosen to print."));
    QVector<int> pages;
    for (const PageRange& range : ranges) {
        // Every range is checked before its pages are taken, so one bad range fails the whole
        // choice.
        CheckRange(album, range);
        for (int p = range.From; p <= range.To; ++p)
            if (InSet(p, choice.Set))
                pages.push_back(p);
    }
    // Overlapping ranges print each page once: 1 to 4 with 3 to 6 gives 1 to 6.
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    if (pages.isEmpty())
        throw KrelError(
            QStringLiteral("The pages chosen hold no %1 page to print.")
                .arg(choice.Set == PageSet::Odd ? QStringLiteral("odd") : QStringLiteral("even")));
    if (choice.Reverse)
        std::reverse(pages.begin(), pages.end());
    return pages;
}

QString PrintJobName(const QString& albumName, int page) {
    const QString name = albumName.trimmed();
    // A name of only spaces counts as no name.
    if (name.isEmpty())
        return QStringLiteral("The Krel - page %1").arg(page);
    return QStringLiteral("The Krel - %1 - page %2").arg(name).arg(page);
}

QString CopyReadyText(int copy, int copies) {
    return QStringLiteral("Copy № %1redy. Remainder %2.").arg(copy).arg(copies - copy);
}

// Switching the sink to the chosen dpi happens before the size check, so a rejected size still
// leaves the sink at that resolution when the fallback is used.
QSize PrintBitmapSize(const PrintServices& services, PageSink& sink) {
    const PrinterPage page = sink.Page();
    if (const std::optional<int> dpi = ChoosePrintResolution(page)) {
        const QSize size = sink.UseResolution(*dpi);
        if (CanMakeOutputBitmap(size))
            return size;
    }
    services.Dialogs->Message(PrintFallbackWarning, MessageKind::Warning, MessageButtons::Yes);
    Repaint(services);
    return FallbackPageSize(page.PrintablePoints);
}

void RunPrint(const PrintServices& services, const PrintChoice& choice, PageSink& sink) {
    // Returns before any range check or printer query, so a bad range raises nothing here.
    if (choice.Copies <= 0)
        return;
    const TAlbum& album = *services.Album;
    // Pages are worked out before the printer is asked, so a bad range fails before any printer
    // query or warning.
    const QVector<int> pages = PrintedPages(album, choice);
    const QSize size = PrintBitmapSize(services, sink);
    // One layout and renderer serve every copy, so theme backgrounds are decoded only once.
    const OutputRenderer renderer(services.ProgramFolder, album, MakePrintLayout(album, size));
    Progress& progress = *services.ProgressWindow;
    // Kept across copies: with an odd page count, the next copy starts on the other message.
    bool turnOver = true;
    for (int copy = 1; copy <= choice.Copies; ++copy) {
        for (int p : pages) {
            {
                progress.SetRange(0, 4);
                progress.SetPosition(0);
                progress.Show();
                ProgressCloser closer(progress);
                // NextPage runs again for each copy, in printing order, updating the shared pen
                // each time.
                const PageRequest request =
                    NextPage(album, SpreadOfPrintedPage(p), SideOfPrintedPage(p), NoteRules::Draw,
                             *services.Pen);
                progress.Advance(1);
                const QImage page = renderer.Render(request);
                progress.Advance(2);
                sink.PrintPage(page, PrintJobName(album.Name, p));
                progress.Advance(1);
            }
            if (!choice.TwoSided)
                continue;
            services.Dialogs->Message(turnOver ? InvertPageText : NewPageText,
                                      MessageKind::Confirmation, MessageButtons::Yes);
            Repaint(services);
            turnOver = !turnOver;
        }
        if (!choice.TwoSided)
            continue;
        services.Dialogs->Message(CopyReadyText(copy, choice.Copies), MessageKind::Confirmation,
                                  MessageButtons::Yes);
        Repaint(services);
    }
}
