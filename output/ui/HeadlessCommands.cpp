/*
 * Parses a headless command line into a HeadlessRequest, checks that the album file and the output
 * folder or print queue exist, then opens the album into its own session, laid out as for a screen
 * 1280 pixels wide, and runs one of three jobs: exporting every page as pictures, printing into a
 * PDF file, or printing to a named queue. Problems found while parsing or checking are printed
 * before the album is opened. Errors thrown by the job are printed afterwards, and the album is
 * finished either way. The exit code is 0 only when the job ran to its end.
 */
#include "output/ui/HeadlessCommands.h"

#include "album/Album.h"
#include "album/AlbumLoader.h"
#include "album/AppContext.h"
#include "album/Geometry.h"
#include "output/PageExport.h"
#include "output/PrintFlow.h"
#include "output/ui/PrinterSink.h"
#include "platform/DialogService.h"
#include "platform/Errors.h"
#include "platform/ProgramFolder.h"
#include "platform/Progress.h"
#include "platform/StderrDialogs.h"
#include "themes/Settings.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdio>
#include <limits>

namespace {

// The first argument must equal one of these three exactly; each one is followed by its own
// positional arguments.
const QString ExportPagesOption = QStringLiteral("--export-pages");
const QString PrintPdfOption = QStringLiteral("--print-pdf");
const QString PrintOption = QStringLiteral("--print");
// Headless albums are laid out as the album view lays them out on a screen 1280 pixels wide, so
// the contents thumbnails keep the proportions they have there.
constexpr int HeadlessScreenWidth = 1280;

// Prefix of every line written to standard error, here and through StderrDialogs.
const QString ErrorPrefix = QStringLiteral("krel-album");
const QString Usage = QStringLiteral(
    "usage: krel-album --export-pages ALBUM.kpa --size WxH [--quality 0..10] --out DIR/NAME\n"
    "       krel-album --print-pdf FILE.pdf ALBUM.kpa [--from P] [--to Q] [--copies N]\n"
    "       krel-album --print QUEUE ALBUM.kpa [--from P] [--to Q] [--copies N]");

// Every refusal is a KrelError whose message is the reason followed by the usage text;
// RunHeadlessCommand catches it, prints it and exits with 1.
[[noreturn]] void Refuse(const QString& why) {
    throw KrelError(why + QLatin1Char('\n') + Usage);
}

// Both bounds are inclusive, and text that toInt cannot read (letters, or a number too large for
// an int) is refused the same way as one out of range; for example "--copies 0" is refused because
// its minimum is 1.
int IntOption(const QString& name, const QString& value, int minimum, int maximum) {
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok || n < minimum || n > maximum)
        Refuse(QStringLiteral("%1 takes a whole number from %2 to %3, not '%4'")
                   .arg(name)
                   .arg(minimum)
                   .arg(maximum)
                   .arg(value));
    return n;
}

void ExportPages(const HeadlessRequest& request, const QString& programFolder, const TAlbum& album,
                 DialogService& dialogs) {
    QSize size(request.Width, request.Height);
    // An output size too large for a bitmap does not stop the export: the warning goes through
    // dialogs, which prints it here, and the pages are written at FallbackOutputSize.
    if (!CanMakeOutputBitmap(size)) {
        dialogs.Message(SaveFallbackWarning, MessageKind::Warning, MessageButtons::Yes);
        size = FallbackOutputSize;
    }
    // Nothing is shown headless, so progress goes nowhere and a fresh pen is used for this export
    // only.
    NullProgress progress;
    OutputPen pen;
    SaveAllPages(PageSaveSettings{programFolder, &album, size, request.QualityPosition},
                 request.OutFolder, request.OutName, progress, pen);
}

// Pages P to Q (all by default), counted as the album counts them.
PrintChoice ChoiceOf(const HeadlessRequest& request, const TAlbum& album) {
    PrintChoice choice;
    // All pages only when neither bound is given. A single bound fills in the other: "--to 5"
    // prints 0 to 5, and "--from 3" prints 3 to LastPrintedPage(album).
    choice.AllPages = !request.FromPage && !request.ToPage;
    if (!choice.AllPages)
        choice.Ranges = {
            {request.FromPage.value_or(0), request.ToPage.value_or(LastPrintedPage(album))}};
    choice.Copies = request.Copies;
    return choice;
}

void Print(QPrinter& printer, const PrintChoice& choice, const QString& programFolder,
           const TAlbum& album, DialogService& dialogs) {
    NullProgress progress;
    OutputPen pen;
    // PDF and queue printing both go through the same RunPrint flow, with a PrinterSink writing to
    // the printer given.
    PrinterSink sink(printer);
    RunPrint(PrintServices{programFolder, &album, &dialogs, &progress, {}, &pen}, choice, sink);
}

void PrintPdf(const HeadlessRequest& request, const QString& programFolder, const TAlbum& album,
              DialogService& dialogs) {
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, request.PdfFile);
    Print(printer, ChoiceOf(request, album), programFolder, album, dialogs);
}

void PrintToQueue(const HeadlessRequest& request, const QString& programFolder, const TAlbum& album,
                  DialogService& dialogs) {
    const QPrinterInfo queue = QPrinterInfo::printerInfo(request.Queue);
    // An unknown queue name gives a null QPrinterInfo and is reported as a printer error.
    if (queue.isNull())
        throw PrinterError();
    QPrinter printer(queue, QPrinter::HighResolution);
    PrintChoice choice = ChoiceOf(request, album);
    // Headless printing never turns on two-sided printing, so it asks no two-sided questions.
    choice.TwoSided = false;
    Print(printer, choice, programFolder, album, dialogs);
}

} // namespace

HeadlessRequest ParseHeadlessCommand(const QStringList& arguments) {
    HeadlessRequest request;
    QStringList rest = arguments;
    // Takes the next argument, or refuses with "missing ..." when none is left; an empty argument
    // list is therefore refused as "missing command".
    auto take = [&](const QString& what) {
        if (rest.isEmpty())
            Refuse(QStringLiteral("missing %1").arg(what));
        return rest.takeFirst();
    };
    const QString command = take(QStringLiteral("command"));
    // Kept as a flag because absolutePath is never empty, so OutFolder cannot show whether --out
    // was given.
    bool outGiven = false;
    if (command == ExportPagesOption) {
        request.Command = HeadlessRequest::Kind::ExportPages;
        request.Album = take(QStringLiteral("album file"));
    } else if (command == PrintPdfOption) {
        request.Command = HeadlessRequest::Kind::PrintPdf;
        request.PdfFile = take(QStringLiteral("PDF file"));
        request.Album = take(QStringLiteral("album file"));
    } else if (command == PrintOption) {
        request.Command = HeadlessRequest::Kind::PrintQueue;
        request.Queue = take(QStringLiteral("print queue"));
        request.Album = take(QStringLiteral("album file"));
    } else {
        Refuse(QStringLiteral("unknown command %1").arg(command));
    }
    const bool exporting = request.Command == HeadlessRequest::Kind::ExportPages;
    // The rest is read as option and value pairs. A later repeat of an option overrides an earlier
    // one, and an option belonging to the other kind of command (for example --size with --print)
    // is refused as unknown.
    while (!rest.isEmpty()) {
        const QString option = rest.takeFirst();
        // The value is taken before the option is checked, so a trailing option without a value is
        // refused as "missing value of ...".
        const QString value = take(QStringLiteral("value of %1").arg(option));
        if (exporting && option == QLatin1String("--size")) {
            const PictureSize size = ParsePictureSize(value);
            request.Width = size.Width;
            request.Height = size.Height;
        } else if (exporting && option == QLatin1String("--quality")) {
            request.QualityPosition = IntOption(option, value, 0, QualityPositionMax);
        } else if (exporting && option == QLatin1String("--out")) {
            // A relative path is resolved against the current folder. "--out pages/" leaves an
            // empty file name, which is refused below.
            const QFileInfo out(value);
            request.OutFolder = out.absolutePath();
            request.OutName = out.fileName();
            outGiven = true;
        } else if (!exporting && option == QLatin1String("--from")) {
            request.FromPage = IntOption(option, value, 0, std::numeric_limits<int>::max());
        } else if (!exporting && option == QLatin1String("--to")) {
            request.ToPage = IntOption(option, value, 0, std::numeric_limits<int>::max());
        } else if (!exporting && option == QLatin1String("--copies")) {
            request.Copies = IntOption(option, value, 1, std::numeric_limits<int>::max());
        } else {
            Refuse(QStringLiteral("unknown option %1").arg(option));
        }
    }
    // A request without --size still has both sides at their default of 0.
    if (exporting && request.Width == 0 && request.Height == 0)
        Refuse(QStringLiteral("--size is missing"));
    if (exporting && (!outGiven || request.OutName.isEmpty()))
        Refuse(QStringLiteral("--out needs a folder and a file name"));
    return request;
}

int RunHeadlessCommand(int argc, char** argv, const AppContext& program) {
    // No window is shown, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    HeadlessRequest request;
    try {
        request = ParseHeadlessCommand(QApplication::arguments().mid(1));
        // Checked before the album is loaded, so a wrong path or folder fails quickly. The folders
        // are only tested, never created.
        if (!QFileInfo(request.Album).isFile())
            throw KrelError(QStringLiteral("Album file not found: %1").arg(request.Album));
        if (request.Command == HeadlessRequest::Kind::PrintQueue) {
            if (QPrinterInfo::printerInfo(request.Queue).isNull())
                throw PrinterError();
        } else {
            // Export writes into the --out folder; PDF printing writes into the folder holding the
            // PDF file.
            const QString folder = request.Command == HeadlessRequest::Kind::ExportPages
                                       ? request.OutFolder
                                       : QFileInfo(request.PdfFile).absolutePath();
            if (!QFileInfo(folder).isDir())
                throw KrelError(QStringLiteral("Folder not found: %1").arg(folder));
        }
    } catch (const KrelError& e) {
        PrintError(ErrorPrefix, e.Message);
        return 1;
    }

    StderrDialogs dialogs(ErrorPrefix);
    NullProgress progress;
    AlbumSession session;
    SelektSizePage(session, HeadlessScreenWidth);
    // A copy of the program's context whose dialogs, progress and session point at the objects
    // above, which stay alive until the function returns.
    AppContext context = program;
    context.Dialogs = &dialogs;
    context.ProgressWindow = &progress;
    context.Session = &session;
    bool done = false;
    const LoadedAlbum loaded = OpenAlbum(context, request.Album);
    // When the album does not load, no job runs and the exit code is 1.
    if (loaded.Result == LoadResult::Loaded) {
        try {
            switch (request.Command) {
            case HeadlessRequest::Kind::ExportPages:
                ExportPages(request, context.ProgramFolder, session.Album, dialogs);
                break;
            case HeadlessRequest::Kind::PrintPdf:
                PrintPdf(request, context.ProgramFolder, session.Album, dialogs);
                break;
            case HeadlessRequest::Kind::PrintQueue:
                PrintToQueue(request, context.ProgramFolder, session.Album, dialogs);
                break;
            }
            done = true;
        } catch (const KrelError& e) {
            PrintError(ErrorPrefix, e.Message);
        } catch (const std::exception& e) {
            // Any other standard exception is reported with its what() text, read as local 8-bit.
            PrintError(ErrorPrefix, QString::fromLocal8Bit(e.what()));
        }
        // Runs whether the job finished or threw, since both exception kinds are caught above.
        FinishShownAlbum(context, loaded);
    }
    return done ? 0 : 1;
}
