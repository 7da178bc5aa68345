/*
 * Connects the Qt print dialog to the print flow. PrintAlbum first checks that a print queue
 * exists, then presets and shows the dialog. Once the dialog is confirmed, it reads the dialog's
 * choice and runs RunPrint on a PrinterSink. Every error it catches is shown as a message instead
 * of being passed on.
 */
#include "output/ui/AlbumPrinting.h"

#include "album/Album.h"
#include "album/AppContext.h"
#include "output/ui/PrintQueues.h"
#include "output/ui/PrinterSink.h"
#include "platform/DialogService.h"
#include "platform/ui/CupsOptions.h"

#include <QPageRanges>
#include <QPrinter>
#include <algorithm>

namespace {

PageSet PageSetOf(const QPrinter& printer) {
    // Any value other than "odd" or "even", including none, prints every page.
    const QString set = CupsOption(printer, QStringLiteral("page-set"));
    if (set == QLatin1String("odd"))
        return PageSet::Odd;
    if (set == QLatin1String("even"))
        return PageSet::Even;
    return PageSet::All;
}

} // namespace

PrintChoice ChoiceOfPrintDialog(const QPrinter& printer) {
    PrintChoice choice;
    choice.Set = PageSetOf(printer);
    choice.Reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    choice.Copies = printer.copyCount();
    // Ranges are read only when the user picked a page range; if that yields no ranges, all pages
    // print. TwoSided keeps its default of true.
    if (printer.printRange() == QPrinter::PageRange) {
        for (const QPageRanges::Range& range : printer.pageRanges().toRangeList())
            choice.Ranges.push_back({range.from, range.to});
        choice.AllPages = choice.Ranges.isEmpty();
    }
    return choice;
}

void PrintAlbum(const AppContext& context, QPrinter& printer, OutputPen& pen,
                const std::function<void()>& repaint) {
    DialogService& dialogs = *context.Dialogs;
    // A PrintQueues function in the context replaces the system's queue lookup.
    const QStringList queues = context.PrintQueues ? context.PrintQueues() : PrintQueueNames();
    if (queues.isEmpty()) {
        dialogs.Message(PrinterErrorText, MessageKind::Error, MessageButtons::Yes);
        if (repaint)
            repaint();
        return;
    }
    const AlbumSession& session = *context.Session;
    const PrintPreset preset = PrintPresetFor(session.Album, session.CurrentSpread);
    // On the front cover no range is preset (a range from 0 is no range for Qt).
    printer.setFromTo(preset.FromPage, preset.ToPage);
    // The dialog opens on all pages with collated single copies, whatever an earlier print left on
    // the printer.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setCollateCopies(true);
    printer.setCopyCount(1);
    const bool confirmed = dialogs.PrintSetup(printer, std::max(preset.MinPage, FirstDialogPage),
                                              std::max(preset.MaxPage, FirstDialogPage));
    if (repaint)
        repaint();
    if (!confirmed)
        return;

    NullProgress noProgress;
    // Without a progress window, NullProgress takes the progress calls.
    Progress* progress = context.ProgressWindow ? context.ProgressWindow : &noProgress;
    const PrintServices services{
        context.ProgramFolder, &session.Album, &dialogs, progress, repaint, &pen};
    try {
        const PrintChoice choice = ChoiceOfPrintDialog(printer);
        PrinterSink sink(printer);
        RunPrint(services, choice, sink);
    } catch (const PrinterError& e) {
        dialogs.Message(e.Message, MessageKind::Error, MessageButtons::Yes);
    } catch (const KrelError& e) {
        dialogs.Message(e.Message, MessageKind::Error, MessageButtons::Ok);
    } catch (const std::exception& e) {
        dialogs.Message(QString::fromLocal8Bit(e.what()), MessageKind::Error, MessageButtons::Ok);
    }
}
