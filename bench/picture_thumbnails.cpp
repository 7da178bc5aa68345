// Thumbnail loading against vipsthumbnail: both make 160 x 120 thumbnails of the same camera-size
// JPEGs; prints the median time per picture of several runs and the ratio.
#include "pictures/PictureIO.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Pictures = 8;
constexpr int Runs = 7;
// Each picture is 24 megapixels (6000 × 4000), photo-sized, so the scaled load has real work to
// do.
constexpr QSize PictureSize(6000, 4000);
// The same 160 × 120 target goes to LoadPictureScaled and, written as "160x120!", to
// vipsthumbnail.
constexpr QSize Thumb(160, 120);

// A photo-like picture: smooth gradients with some noise, so it compresses like a photo.
QImage MakePhoto(int seed) {
    QImage image(PictureSize, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, PictureSize.width(), PictureSize.height());
    // Hues step by 40 degrees per seed. For example, seed 3 runs from hue 120 to hue 240, so all
    // eight pictures differ in colour.
    g.setColorAt(0, QColor::fromHsv(seed * 40 % 360, 160, 220));
    g.setColorAt(1, QColor::fromHsv((seed * 40 + 120) % 360, 200, 90));
    p.fillRect(image.rect(), g);
    QRandomGenerator random(seed);
    // Adds 4000 rectangles of random colour at random places, each at most 79 × 79 pixels. The
    // generator is seeded, so every run makes the same pictures.
    for (int i = 0; i < 4000; ++i)
        p.fillRect(random.bounded(PictureSize.width()), random.bounded(PictureSize.height()),
                   random.bounded(80), random.bounded(80),
                   QColor::fromRgb(random.bounded(256), random.bounded(256), random.bounded(256)));
    return image;
}

// Takes a copy, so the caller's order is kept, and returns the upper middle element. With Runs = 7
// that is the fourth smallest time.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QStringList files;
    for (int i = 0; i < Pictures; ++i) {
        files << dir.filePath(QStringLiteral("photo%1.jpg").arg(i));
        // Quality 90. The files live only as long as the temporary folder.
        SaveJpeg(MakePhoto(i), files.back(), 90);
    }

    std::vector<double> ours;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer t;
        t.start();
        for (const QString& f : files)
            (void)LoadPictureScaled(f, Thumb);
        // Nanoseconds divided by 1e6 give milliseconds for the whole run, then divided by Pictures
        // give milliseconds per picture.
        ours.push_back(double(t.nsecsElapsed()) / 1e6 / Pictures);
    }
    std::printf("LoadPictureScaled %dx%d -> %dx%d: median %.2f ms per picture\n",
                PictureSize.width(), PictureSize.height(), Thumb.width(), Thumb.height(),
                Median(ours));

    // The comparison runs only when vipsthumbnail is on the PATH. Without it the program still
    // exits 0 after printing its own figure.
    const QString vips = QStandardPaths::findExecutable(QStringLiteral("vipsthumbnail"));
    if (vips.isEmpty()) {
        std::printf("vipsthumbnail not found: no comparison\n");
        return 0;
    }
    std::vector<double> theirs;
    // All eight files go to one process, so every run includes one process start. The output
    // pattern writes the thumbnails into the temporary folder.
    const QStringList args =
        QStringList{QStringLiteral("-s"),
                    QStringLiteral("%1x%2!").arg(Thumb.width()).arg(Thumb.height()),
                    QStringLiteral("-o"), dir.filePath("tn_%s.jpg")} +
        files;
    for (int run = 0; run < Runs; ++run) {
        QElapsedTimer t;
        t.start();
        // The exit code is ignored, so a failing run is still timed.
        QProcess::execute(vips, args);
        theirs.push_back(double(t.nsecsElapsed()) / 1e6 / Pictures);
    }
    std::printf("vipsthumbnail (one process for all, with its start and JPEG write): median %.2f "
                "ms per picture\n",
                Median(theirs));
    // A ratio above 1 means LoadPictureScaled is slower per picture.
    std::printf("ratio ours / vipsthumbnail: %.2f\n", Median(ours) / Median(theirs));
    return 0;
}
