// Turning through a large album of real photographs, in this process, as the album view does on a
// 1920 x 1080 screen: the album is opened as "krel-album --render" opens it, then spreads are
// drawn one after another (each draw waits for the thumbnails of its spread, as a page turn does
// before it starts). Uses the albums that bench_large_album makes (run it first).
//
//   bench_album_browse turn COUNT    the first contents spread turned to from the cover, cold,
//                                    against the scaled decodes of its pictures at their cells'
//                                    size on every core; a picture spread after a turn: cold
//                                    (nothing made yet), against the scaled decodes of its
//                                    pictures on every core; then warm
//                                    (disk cache filled, a new store) and prepared (the spread
//                                    wanted ahead while the one before was shown)
//   bench_album_browse pass COUNT    every spread once from the cover, cold cache: wall time and
//                                    peak memory of this process in each pass, against
//                                    vipsthumbnail making the same thumbnails from the same files
//                                    on every core: the contents cells' (through the desktop's
//                                    128-pixel PNG, as the program makes them) and the frames'
//                                    (JPEG); --no-vips leaves the comparison out
//
// Every figure is the median of 3 runs, or of N with --runs N.
#include "album/Album.h"
#include "album/AlbumLoader.h"
#include "album/AppContext.h"
#include "album/SpreadThumbnails.h"
#include "app/AlbumOpening.h"
#include "app/ProgramSetup.h"
#include "pictures/PictureIO.h"
#include "pictures/PictureMemory.h"
#include "themes/ThumbnailSettings.h"
#include "pictures/ThumbnailStore.h"
#include "platform/Progress.h"
#include "platform/StderrDialogs.h"
#include "themes/BookSettings.h"
#include "view/AlbumBook.h"

#include "bench/support/BenchAlbum.h"
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtConcurrent>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

const QSize Screen(1920, 1080);
int Runs = 3;

QString AlbumFile(int count) {
    return QDir(QCoreApplication::applicationDirPath() +
                QStringLiteral("/../bench-cache/large_album/%1.kpa").arg(count))
        .absolutePath();
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Ms(const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

// Opens the album as the headless view does and runs `shown` with the book once it is up.
void WithOpenAlbum(int count, const std::function<void(AlbumSession&, AlbumBook&)>& shown) {
    const QString programFolder = BenchProgramFolder();
    StderrDialogs dialogs;
    NullProgress progress;
    AlbumSession session;
    // Folders, settings and limits as the program decides them at its start.
    AppContext context = PrepareProgram(programFolder);
    AlbumBook book(session);
    LayOutBook(session, Screen, context.Book);
    book.CreatePages(1.0);
    context.Dialogs = &dialogs;
    context.ProgressWindow = &progress;
    context.Session = &session;
    context.ShowAlbumView = [&] { shown(session, book); };
    if (!QFileInfo::exists(AlbumFile(count)))
        qFatal("%s is missing: run bench_large_album %d first", qPrintable(AlbumFile(count)),
               count);
    if (OpenAndShowAlbum(context, AlbumFile(count)) != LoadResult::Shown)
        qFatal("cannot open %s", qPrintable(AlbumFile(count)));
}

double Draw(AlbumSession& session, AlbumBook& book, int spread) {
    return Ms([&] {
        session.CurrentSpread = spread;
        book.Redraw();
    });
}

// The scaled decodes of a spread's pictures at their frames' size on every core.
double Decodes(const QVector<ThumbnailRequest>& requests) {
    return Ms([&] {
        QtConcurrent::blockingMap(
            requests, [](const ThumbnailRequest& r) { (void)LoadPictureScaled(r.Path, r.Size); });
    });
}

void Turn(int count) {
    std::vector<double> cold, decodes, warm, prepared, contents, cellDecodes;
    QSize frame;
    for (int run = 0; run < Runs; ++run) {
        QTemporaryDir cache;
        qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
        int spread = 0;
        WithOpenAlbum(count, [&](AlbumSession& session, AlbumBook& book) {
            TAlbum& album = session.Album;
            // The first contents spread, turned to from the cover.
            album.Thumbnails->WaitIdle();
            contents.push_back(Draw(session, book, 1));
            album.Thumbnails->WaitIdle();
            cellDecodes.push_back(Decodes(SpreadThumbnails(album, 1)));
            spread = album.IndexPages + 1 + run; // a picture spread no run has seen
            const QVector<ThumbnailRequest> wanted = SpreadThumbnails(album, spread);
            frame = wanted.front().Size;
            album.Thumbnails->WaitIdle();
            cold.push_back(Draw(session, book, spread));
            album.Thumbnails->WaitIdle();
            decodes.push_back(Decodes(wanted));
            // The next spread was wanted while this one was shown.
            prepared.push_back(Draw(session, book, spread + 1));
            album.Thumbnails->WaitIdle();
        });
        // A new store: the thumbnails come from the disk cache alone.
        WithOpenAlbum(count, [&](AlbumSession& session, AlbumBook& book) {
            session.Album.Thumbnails->WaitIdle();
            warm.push_back(Draw(session, book, spread));
        });
    }
    std::printf("%d pictures, frames of %dx%d, medians of %d\n", count, frame.width(),
                frame.height(), Runs);
    std::printf("  first contents spread, cold:            %7.1f ms\n", Median(contents));
    std::printf("  scaled decodes of its 40 pictures:       %7.1f ms  (ratio %.2f)\n",
                Median(cellDecodes), Median(contents) / Median(cellDecodes));
    std::printf("  picture spread after a turn, cold:      %7.1f ms\n", Median(cold));
    std::printf("  scaled decodes of its pictures, 2 cores: %7.1f ms  (ratio %.2f)\n",
                Median(decodes), Median(cold) / Median(decodes));
    std::printf("  picture spread after a turn, warm disk: %7.1f ms\n", Median(warm));
    std::printf("  picture spread prepared ahead:          %7.1f ms\n", Median(prepared));
}

// Forgets this process's peak memory so far, so that each pass reports its own.
void ResetPeakMemory() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        qFatal("cannot reset the peak memory through /proc/self/clear_refs");
}

// Peak resident memory of this process since the last reset, in MB.
double PeakMemoryMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    qFatal("no VmHWM in /proc/self/status");
}

// Thumbnails started by the workers in all passes: a pass that makes one twice starts more than
// it wants.
std::atomic<int> started{0};

// Every spread once; returns the wall time and the thumbnails made.
double PassOnce(int count, QVector<ThumbnailRequest>& made) {
    QTemporaryDir cache;
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    double ms = 0;
    ms = Ms([&] {
        WithOpenAlbum(count, [&](AlbumSession& session, AlbumBook& book) {
            made.clear();
            session.Album.Thumbnails->Started = [&](const ThumbnailRequest&) { ++started; };
            for (int s = 0; s <= session.Album.SpreadCount + 1; ++s) {
                (void)Draw(session, book, s);
                made += SpreadThumbnails(session.Album, s);
            }
            session.Album.Thumbnails->WaitIdle();
        });
    });
    return ms / 1000;
}

// vipsthumbnail keeps the aspect inside a box: each frame is the picture fitted into its box, and
// each contents cell is made, as the program makes it, from the picture fitted into 128 pixels.
// It makes one picture's thumbnail after another, so it runs once a core on a share of the
// pictures, as the program's workers do.
double Vips(const QVector<ThumbnailRequest>& made) {
    QTemporaryDir out;
    QMap<QString, QStringList> byOutput; // "box output-suffix" -> pictures
    for (const ThumbnailRequest& r : made) {
        const bool cell = std::max(r.Size.width(), r.Size.height()) <= DiskThumbnails::SharedUpTo;
        byOutput[cell ? QStringLiteral("128x128 .png")
                      : QStringLiteral("%1x%2 .jpg[Q=92]").arg(r.Size.width()).arg(r.Size.height())]
            << r.Path;
    }
    const int cores = std::max(1, QThread::idealThreadCount());
    return Ms([&] {
               for (auto it = byOutput.begin(); it != byOutput.end(); ++it) {
                   const QString box = it.key().section(QLatin1Char(' '), 0, 0);
                   const QString suffix = it.key().section(QLatin1Char(' '), 1);
                   std::vector<std::unique_ptr<QProcess>> runs;
                   for (int core = 0; core < cores; ++core) {
                       QStringList args{QStringLiteral("-s"), box, QStringLiteral("-o"),
                                        out.path() + QStringLiteral("/%s-") + box + suffix};
                       for (qsizetype i = core; i < it.value().size(); i += cores)
                           args << it.value()[i];
                       runs.push_back(std::make_unique<QProcess>());
                       runs.back()->start(QStringLiteral("vipsthumbnail"), args);
                   }
                   for (const std::unique_ptr<QProcess>& run : runs)
                       if (!run->waitForFinished(-1) || run->exitStatus() != QProcess::NormalExit ||
                           run->exitCode() != 0)
                           qFatal("vipsthumbnail failed: apt install libvips-tools");
               }
           }) /
           1000;
}

void Pass(int count, bool withVips) {
    std::vector<double> ours, peaks, vips;
    QVector<ThumbnailRequest> made;
    for (int run = 0; run < Runs; ++run) {
        ResetPeakMemory();
        ours.push_back(PassOnce(count, made));
        peaks.push_back(PeakMemoryMb());
        if (withVips)
            vips.push_back(Vips(made));
    }
    std::printf("%d pictures, every spread once from the cover, cold cache, medians of %d\n", count,
                Runs);
    std::printf("  whole pass:                    %7.2f s, peak memory %.0f MB, %d thumbnails "
                "started a pass for %lld wanted\n",
                Median(ours), Median(peaks), started.load() / Runs, qlonglong(made.size()));
    if (withVips)
        std::printf("  vipsthumbnail, %lld thumbnails: %7.2f s  (ratio %.2f)\n",
                    qlonglong(made.size()), Median(vips), Median(ours) / Median(vips));
}

} // namespace

int main(int argc, char** argv) {
    ReturnFreedPicturesToSystem(); // as the program does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (const qsizetype at = args.indexOf(QStringLiteral("--runs"));
        at >= 0 && at + 1 < args.size()) {
        Runs = std::max(1, args[at + 1].toInt());
        args.remove(at, 2);
    }
    const bool withVips = !args.removeOne(QStringLiteral("--no-vips"));
    if (args.size() != 2 ||
        (args[0] != QLatin1String("turn") && args[0] != QLatin1String("pass"))) {
        std::fprintf(stderr,
                     "usage: bench_album_browse [--runs N] turn COUNT | pass [--no-vips] COUNT\n");
        return 2;
    }
    const int count = args[1].toInt();
    if (args[0] == QLatin1String("turn"))
        Turn(count);
    else
        Pass(count, withVips);
    return 0;
}
