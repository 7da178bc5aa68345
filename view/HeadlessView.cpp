/*
 * Runs the album view without a window: parses the render command, loads the album for the given
 * screen, draws one spread into an image and writes it as PNG. RunRenderCommand selects the
 * offscreen platform, creates the application, and passes ParseRenderCommand's request to
 * RenderAlbumView. RenderAlbumView lays out the book before loading, opens the album with a
 * context whose dialogs print to standard error, then redraws and paints the chosen spread. Each
 * KrelError or standard exception becomes a printed message and exit code 1.
 */
#include "view/HeadlessView.h"

#include "album/Album.h"
#include "album/AlbumLoader.h"
#include "album/Geometry.h"
#include "pictures/ThumbnailStore.h"
#include "platform/DeviceGrid.h"
#include "platform/DialogService.h"
#include "platform/Errors.h"
#include "platform/Progress.h"
#include "platform/StderrDialogs.h"
#include "view/AlbumBook.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QRegularExpression>
#include <QScopeGuard>
#include <cstdio>

namespace {

const QString RenderOption = QStringLiteral("--render");
const QString ScreenOption = QStringLiteral("--screen");
const QString OutOption = QStringLiteral("--out");
const QString ScaleOption = QStringLiteral("--scale");
const QString Usage = QStringLiteral(
    "usage: krel-album --render SPREAD --screen WxH [--scale F] --out FILE.png ALBUM.kpa");
// Both bounds are inclusive.
constexpr double MinScale = 1.0;
constexpr double MaxScale = 4.0;
// Checked against the logical screen size and again against the device size after scaling.
constexpr int MaxScreenSide = 16384;

// Every refusal carries the usage line under its reason.
[[noreturn]] void Refuse(const QString& why) {
    throw KrelError(why + QStringLiteral("\n") + Usage);
}

QSize ParseScreen(const QString& text) {
    // Up to five digits per side match, so the bounds below still apply; text that does not match
    // gives 0 and is refused.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$"));
    const QRegularExpressionMatch m = pattern.match(text);
    const int w = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int h = m.hasMatch() ? m.captured(2).toInt() : 0;
    if (w < 1 || h < 1 || w > MaxScreenSide || h > MaxScreenSide)
        Refuse(QStringLiteral("--screen takes WIDTHxHEIGHT in pixels, not '%1'").arg(text));
    return {w, h};
}

double ParseScale(const QString& text) {
    bool ok = false;
    const double scale = text.toDouble(&ok);
    // Written as a negated range test so that NaN, for which every comparison is false, is refused
    // too.
    if (!ok || !(scale >= MinScale && scale <= MaxScale))
        Refuse(QStringLiteral("--scale takes a pixel ratio from 1 to 4, not '%1'").arg(text));
    return scale;
}

} // namespace

RenderRequest ParseRenderCommand(const QStringList& arguments) {
    RenderRequest request;
    QStringList rest = arguments;
    // Running out of arguments names what was expected: "--out" as the last argument gives
    // "missing output file".
    auto take = [&](const QString& what) {
        if (rest.isEmpty())
            Refuse(QStringLiteral("missing %1").arg(what));
        return rest.takeFirst();
    };
    // The command and the spread must come first and in that order; options after them may come in
    // any order, and a repeated option overrides the earlier value.
    if (take(QStringLiteral("command")) != RenderOption)
        Refuse(QStringLiteral("not a render command"));
    const QString spread = take(QStringLiteral("spread number"));
    bool ok = false;
    request.Spread = spread.toInt(&ok);
    if (!ok || request.Spread < 0)
        Refuse(QStringLiteral("the spread is a number from 0, not '%1'").arg(spread));
    while (!rest.isEmpty()) {
        const QString option = rest.takeFirst();
        if (option == ScreenOption)
            request.Screen = ParseScreen(take(QStringLiteral("screen size")));
        else if (option == ScaleOption)
            request.Scale = ParseScale(take(QStringLiteral("pixel ratio")));
        else if (option == OutOption)
            request.Out = take(QStringLiteral("output file"));
        else if (request.Album.isEmpty() && !option.startsWith(QLatin1String("--")))
            request.Album = option;
        else
            Refuse(QStringLiteral("unexpected argument '%1'").arg(option));
    }
    if (request.Screen.isEmpty())
        Refuse(QStringLiteral("missing --screen"));
    // A logical size that passes may still be too large after scaling: 10000x5000 at scale 2 is
    // 20000 device pixels wide and is refused.
    const QSize device = DeviceSize(request.Screen, request.Scale);
    if (device.width() > MaxScreenSide || device.height() > MaxScreenSide)
        Refuse(
            QStringLiteral("the screen is at most %1 device pixels on a side").arg(MaxScreenSide));
    if (request.Out.isEmpty())
        Refuse(QStringLiteral("missing --out"));
    if (request.Album.isEmpty())
        Refuse(QStringLiteral("missing album file"));
    return request;
}

void RenderAlbumView(const RenderRequest& request, const AppContext& program) {
    if (!QFileInfo(request.Album).isFile())
        throw KrelError(QStringLiteral("Album file not found: %1").arg(request.Album));
    StderrDialogs dialogs;
    NullProgress progress;
    AlbumSession session;
    // The page images as the album view makes them for this screen, before the load lays out.
    AlbumBook book(session);
    LayOutBook(session, request.Screen, program.Book);
    book.CreatePages(request.Scale);

    // A copy of program with dialogs, progress and session replaced, so every box prints to
    // standard error and the progress window does nothing.
    AppContext context = program;
    context.Dialogs = &dialogs;
    context.ProgressWindow = &progress;
    context.Session = &session;
    const LoadedAlbum loaded = OpenAlbum(context, request.Album);
    if (loaded.Result != LoadResult::Loaded)
        throw KrelError(QStringLiteral("The album could not be shown: %1").arg(request.Album));
    // Once the load has succeeded, FinishShownAlbum runs on every way out, including the throws
    // below.
    const auto finish = qScopeGuard([&] { FinishShownAlbum(context, loaded); });
    // Spread 0 is the front cover and SpreadCount + 1 the back cover: with SpreadCount 5, spreads
    // 0 to 6 are accepted.
    if (request.Spread > session.Album.SpreadCount + 1)
        throw KrelError(QStringLiteral("The album has spreads 0 to %1, not %2")
                            .arg(session.Album.SpreadCount + 1)
                            .arg(request.Spread));
    session.CurrentSpread = request.Spread;
    // One spread is drawn and the program ends: nothing is made for the spreads around it.
    if (session.Album.Thumbnails)
        session.Album.Thumbnails->SetPrepareAhead(false);
    book.Redraw();
    // A picture that cannot be decoded leaves its frame empty and is named, as the view does.
    if (session.Album.Thumbnails)
        for (const QString& message : session.Album.Thumbnails->TakeFailures())
            dialogs.Message(message, MessageKind::Error, MessageButtons::Yes);
    // Sized from the album's PixelRatio; the black fill is what remains around the pages.
    QImage screen(DeviceSize(request.Screen, session.Album.PixelRatio), QImage::Format_RGB32);
    screen.fill(Qt::black);
    QPainter painter(&screen);
    book.Paint(painter);
    painter.end();
    // The format is PNG whatever the file's extension.
    QImageWriter writer(request.Out, "png");
    if (!writer.write(screen))
        throw KrelError(
            QStringLiteral("Cannot write %1: %2").arg(request.Out, writer.errorString()));
}

int RunRenderCommand(int argc, char** argv, const AppContext& program) {
    // No window is shown, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    try {
        RenderAlbumView(ParseRenderCommand(QGuiApplication::arguments().mid(1)), program);
    } catch (const KrelError& e) {
        PrintError(QString(), e.Message);
        return 1;
    } catch (const std::exception& e) {
        PrintError(QString(), QString::fromLocal8Bit(e.what()));
        return 1;
    }
    return 0;
}
