#include "pictures/ExifRewrite.h"

#include "pictures/JpegMarkers.h"
#include "pictures/PictureFormats.h"
#include "pictures/TiffTags.h"
#include "tests/pictures/TiffBuilder.h"

#include <QImage>
#include <gtest/gtest.h>
#include <optional>

namespace {} // namespace

// The per-axis values of the stored pixels: a quarter turn exchanges each pair, so the 35 mm
// equivalent focal length, derived from the focal-plane resolution across the width, stays true;
// a flip keeps them where they are.
TEST(TransformMetadata, AQuarterTurnExchangesThePerAxisValues) {
    // IFD0 at 8: XResolution, YResolution, the EXIF directory at 50; that directory: the pixel
    // dimensions and the focal-plane resolutions. Rationals from 104 on, 8 bytes each.
    QByteArray t("MM\0\x2a\0\0\0\x08", 8);
    U16(t, 3);
    U16(t, 0x011A), U16(t, 5), U32(t, 1), U32(t, 104);
    U16(t, 0x011B), U16(t, 5), U32(t, 1), U32(t, 112);
    Entry(t, 0x8769, Long, 50);
    U32(t, 0);
    U16(t, 4);
    Entry(t, 0xA002, Long, 64);
    Entry(t, 0xA003, Short, 48);
    U16(t, 0xA20E), U16(t, 5), U32(t, 1), U32(t, 120);
    U16(t, 0xA20F), U16(t, 5), U32(t, 1), U32(t, 128);
    U32(t, 0);
    for (const quint32 v : {72u, 1u, 96u, 1u, 4000u, 3u, 2000u, 1u})
        U32(t, v);
    QImage grey(16, 16, QImage::Format_RGB888);
    grey.fill(Qt::gray);
    const QByteArray jpeg = EncodeJpegBytes(grey, 90);
    const QByteArray file =
        jpeg.left(2) + MakeSegment(0xE1, QByteArray("Exif\0\0", 6) + t) + jpeg.mid(2);
    const auto rational = [](const TiffTags& tiff, qint64 at) {
        return std::pair{tiff.U32(at), tiff.U32(at + 4)};
    };
    const struct {
        const char* what;
        bool swapped;
        QSize size;
    } cases[] = {{"quarter turn", true, QSize(48, 64)}, {"flip", false, QSize(64, 48)}};
    for (const auto& c : cases) {
        const std::optional<ExifTiff> exif =
            ExifTiffOf(DescribeTurnedPixels(file, c.size, c.swapped, {}));
        ASSERT_TRUE(exif) << c.what;
        const TiffTags& tiff = exif->Tiff;
        const std::pair x{c.swapped ? 96u : 72u, 1u}, y{c.swapped ? 72u : 96u, 1u};
        const std::pair fx{c.swapped ? 2000u : 4000u, c.swapped ? 1u : 3u};
        const std::pair fy{c.swapped ? 4000u : 2000u, c.swapped ? 3u : 1u};
        EXPECT_EQ(rational(tiff, 104), x) << c.what;
        EXPECT_EQ(rational(tiff, 112), y) << c.what;
        EXPECT_EQ(rational(tiff, 120), fx) << c.what;
        EXPECT_EQ(rational(tiff, 128), fy) << c.what;
        EXPECT_EQ(tiff.U32(50 + 2 + 8), quint32(c.size.width())) << c.what;
        EXPECT_EQ(tiff.U16(50 + 2 + 12 + 8), quint32(c.size.height())) << c.what;
    }
}
