// JPEGs made to cost: a header that claims a picture whose coefficients would take gigabytes, and
// a file of thousands of scans. Each is refused as too complex before the decoder spends the
// memory or the minutes, by every decoder the program has: the scaled and full decodes, the
// decode as stored that re-encoding uses, and the lossless transforms.
#include "pictures/PictureFormats.h"
#include "pictures/PictureIO.h"
#include "pictures/PictureTransform.h"
#include "platform/Errors.h"
#include "tests/support/Fixtures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray ProgressiveJpeg(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    QRandomGenerator noise(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, noise.generate() | 0xff000000);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(image));
    return buffer.data();
}

// The picture's frame header made to claim w x h.
QByteArray Claiming(QByteArray jpeg, int w, int h) {
    const qsizetype sof = jpeg.indexOf("\xFF\xC2");
    EXPECT_GT(sof, 0);
    qToBigEndian<quint16>(quint16(h), jpeg.data() + sof + 5);
    qToBigEndian<quint16>(quint16(w), jpeg.data() + sof + 7);
    return jpeg;
}

// The last scan repeated until the file holds `scans` more; libjpeg takes each repeat as a
// warning and goes on.
QByteArray WithScans(const QByteArray& jpeg, int scans) {
    const qsizetype last = jpeg.lastIndexOf("\xFF\xDA");
    const qsizetype end = jpeg.lastIndexOf("\xFF\xD9");
    const QByteArray scan = jpeg.mid(last, end - last);
    return jpeg.left(end) + scan.repeated(scans) + jpeg.mid(end);
}

void ExpectTooComplex(const QString& path, const char* what, const std::function<void()>& call) {
    SCOPED_TRACE(what);
    try {
        call();
        ADD_FAILURE() << "the decode went ahead";
    } catch (const PictureError& e) {
        EXPECT_EQ(e.Message, "Cannot load " + path + ": the picture is too complex");
    }
}

} // namespace

TEST(HostileJpegs, TooComplexPicturesAreRefusedByEveryDecoder) {
    QTemporaryDir dir;
    const QByteArray sound = ProgressiveJpeg(64, 48);
    const struct {
        const char* name;
        QByteArray bytes;
        bool transformable; // small enough to be turned at all
    } files[] = {
        {"claims 65500 x 65500.jpg", Claiming(sound, 65500, 65500), false},
        {"20000 scans.jpg", WithScans(sound, 20'000), true},
    };
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        const QString path = WriteBytes(dir.filePath(f.name), f.bytes);
        ExpectTooComplex(path, "thumbnail", [&] { (void)LoadPictureScaled(path, {80, 60}); });
        ExpectTooComplex(path, "full", [&] { (void)LoadPicture(path); });
        ExpectTooComplex(path, "as stored", [&] { (void)DecodeJpegStored(path, f.bytes); });
        if (f.transformable) {
            ExpectTooComplex(path, "turn", [&] {
                (void)TransformPictureFile(path, PictureTransform::Rotate90CW);
            });
            EXPECT_EQ(FileBytes(path), f.bytes);
        }
    }
    // The sound picture and one of a few hundred scans still decode.
    const QString fine = WriteBytes(dir.filePath("fine.jpg"), WithScans(sound, 300));
    EXPECT_EQ(LoadPicture(fine).size(), QSize(64, 48));
}
