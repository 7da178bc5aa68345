// A turned or mirrored JPEG keeps what the photograph holds: every metadata segment (EXIF, XMP,
// ICC profile, IPTC, comment), its chroma sampling, and EXIF that describes the new picture
// (orientation, pixel dimensions, the preview).

#include "pictures/ExifRewrite.h"
#include "pictures/JpegDcImage.h"
#include "pictures/JpegMarkers.h"
#include "pictures/PictureFormats.h"
#include "pictures/PictureIO.h"
#include "pictures/PictureTransform.h"
#include "tests/pictures/TiffBuilder.h"
#include "tests/support/Fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <turbojpeg.h>

namespace {

// The five transforms that the two re-encoding tests run. Only the two quarter turns exchange
// width and height.
constexpr PictureTransform AllTransforms[] = {
    PictureTransform::Rotate90CW,     PictureTransform::Rotate90CCW,  PictureTransform::Rotate180,
    PictureTransform::FlipHorizontal, PictureTransform::FlipVertikal,
};

// True for the two quarter turns. Expected sizes, luma factors and preview sizes are transposed
// exactly when this holds.
bool Quarter(PictureTransform t) {
    return t == PictureTransform::Rotate90CW || t == PictureTransform::Rotate90CCW;
}

// Four quadrants of clear colours with a photograph's noise: any turn shows where each went,
// in the picture and in its preview alike.
QImage Quadrants(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    const QRgb colours[4] = {qRgb(200, 40, 40), qRgb(40, 180, 60), qRgb(50, 60, 210),
                             qRgb(230, 220, 120)};
    // A fixed seed means every call with the same size gives the same pixels, so each photo that
    // MakePhoto builds again is identical.
    quint32 state = 12345;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // A linear congruential step. Bits 16 and up, modulo 9, minus 4, give noise from -4 to
            // 4, which is added to every channel and clamped to 0..255.
            state = state * 1103515245u + 12345u;
            const int n = int((state >> 16) % 9) - 4;
            // x * 2 / width is 0 on the left half and 1 on the right, and the same holds for y.
            // Index 0 is top left, 1 top right, 2 bottom left and 3 bottom right. For width 101, x
            // = 50 gives 0 and x = 51 gives 1.
            const QRgb c = colours[(x * 2 / size.width()) + 2 * (y * 2 / size.height())];
            image.setPixel(x, y,
                           qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                                std::clamp(qBlue(c) + n, 0, 255)));
        }
    return image;
}

// Compresses with libjpeg-turbo at the given chroma subsampling and quality. The result is copied
// into a QByteArray before the buffer that tjCompress2 allocated is freed.
QByteArray EncodeSampled(const QImage& image, int sampling, int quality = 90) {
    // RGB888 makes the bytes match TJPF_RGB. bytesPerLine is passed as the pitch because scan
    // lines may be padded.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    tjhandle h = tjInitCompress();
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    tjCompress2(h, rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(), TJPF_RGB,
                &buf, &size, sampling, quality, 0);
    QByteArray out(reinterpret_cast<const char*>(buf), qsizetype(size));
    tjFree(buf);
    tjDestroy(h);
    return out;
}

// EXIF as cameras write it: IFD0 (Make, Orientation, the EXIF directory), the EXIF directory
// (PixelXDimension as LONG, PixelYDimension as SHORT) and IFD1 with a JPEG preview.
QByteArray CameraExif(int orientation, QSize stored, const QByteArray& preview) {
    // The header names IFD0 at offset 8. Every offset written below counts from the first byte of
    // this header, as do ReadExif and the damage offsets in DamagedExifIsLeftAsItIs.
    QByteArray t("MM\0\x2a\0\0\0\x08", 8);
    U16(t, 3); // IFD0 at 8, 42 bytes
    // Make is ASCII (type 2) with count 4, so "Krel" fits in the value field itself. The tests
    // search for these bytes to see that EXIF survived.
    U16(t, 0x010F), U16(t, 2), U32(t, 4), t.append("Krel", 4);
    Entry(t, 0x0112, Short, quint32(orientation));
    // Points at the EXIF directory, which starts where IFD0's 42 bytes end.
    Entry(t, 0x8769, Long, 50);
    U32(t, 80); // IFD1
    U16(t, 2);  // EXIF directory at 50, 30 bytes
    // Width is a LONG and height a SHORT, so a writer has to handle both value layouts of Entry.
    Entry(t, 0xA002, Long, quint32(stored.width()));
    Entry(t, 0xA003, Short, quint32(stored.height()));
    // A next-directory offset of 0 ends the EXIF directory's chain.
    U32(t, 0);
    U16(t, 3); // IFD1 at 80, 42 bytes; the preview at 122
    // IFD1's three entries: tag 0x0103, the preview offset 122 (just past IFD1) and the preview's
    // byte count.
    Entry(t, 0x0103, Short, 6);
    Entry(t, 0x0201, Long, 122);
    Entry(t, 0x0202, Long, quint32(preview.size()));
    U32(t, 0);
    // The six-byte Exif header comes before the TIFF data. The preview follows IFD1 inside the
    // same APP1 segment.
    return MakeSegment(0xE1, QByteArray("Exif\0\0", 6) + t + preview);
}

// The tests rebuild this packet with orientation 1 and the new size and require those exact bytes
// in the output. Any change here therefore changes what a rewritten file must contain.
QByteArray XmpSegment(int orientation, QSize stored) {
    const QByteArray packet =
        QStringLiteral(
            "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>"
            "<x:xmpmeta xmlns:x='adobe:ns:meta/'><rdf:RDF "
            "xmlns:rdf='http://www.w3.org/1999/02/22-rdf-syntax-ns#'><rdf:Description rdf:about='' "
            "xmlns:tiff='http://ns.adobe.com/tiff/1.0/' xmlns:exif='http://ns.adobe.com/exif/1.0/' "
            "xmlns:dc='http://purl.org/dc/elements/1.1/' tiff:Orientation=\"%1\">"
            "<exif:PixelXDimension>%2</exif:PixelXDimension>"
            "<exif:PixelYDimension>%3</exif:PixelYDimension>"
            "<dc:title>Lake at dusk</dc:title></rdf:Description></rdf:RDF></x:xmpmeta>"
            "<?xpacket end='w'?>")
            .arg(orientation)
            .arg(stored.width())
            .arg(stored.height())
            .toUtf8();
    // The 29-byte namespace header includes its closing NUL.
    return MakeSegment(0xE1, QByteArray("http://ns.adobe.com/xap/1.0/\0", 29) + packet);
}

// A 300-byte body with a fixed pattern, so a byte-for-byte search of the output shows that the
// segment was copied unchanged.
QByteArray IccSegment() {
    QByteArray profile(300, '\0');
    for (int i = 0; i < profile.size(); ++i)
        profile[i] = char(i * 7);
    // ICC_PROFILE with its NUL is 12 bytes. The last two bytes give this chunk's number and the
    // chunk count: 1 of 1.
    return MakeSegment(0xE2, QByteArray("ICC_PROFILE\0\x01\x01", 14) + profile);
}

QByteArray IptcSegment() {
    // The 5 header bytes and the 12 caption bytes make the 17 passed as the length.
    QByteArray iim("\x1c\x02\x78\x00\x0c"
                   "Lake at dusk",
                   17); // 2:120 caption
    // An 8-byte resource header, then a 4-byte data size, the data, and a zero pad to keep the
    // length even. The 17 bytes here get one pad byte.
    QByteArray resource("8BIM\x04\x04\0\0", 8);
    U32(resource, quint32(iim.size()));
    resource += iim;
    if (resource.size() % 2)
        resource.append('\0');
    // "Photoshop 3.0" with its NUL is the 14-byte identifier of the APP13 segment.
    return MakeSegment(0xED, QByteArray("Photoshop 3.0\0", 14) + resource);
}

QByteArray CommentSegment() {
    return MakeSegment(0xFE, "taken at the lake");
}

// A camera-like JPEG: the segments above in the usual order, then the picture data.
struct Photo {
    QByteArray Bytes;
    // Each segment exactly as placed in Bytes, so the tests can search a rewritten file for it
    // byte for byte.
    QByteArray Icc, Xmp, Iptc, Comment;
};

// The preview is a 4:2:2 JPEG at quality 80 of the same pixels at a quarter of the size (rounded).
// EXIF and XMP record the stored size and the given orientation.
Photo MakePhoto(QSize stored, int sampling, int orientation) {
    const QImage pixels = Quadrants(stored);
    const QByteArray preview = EncodeSampled(
        pixels.scaled(stored / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), TJSAMP_422, 80);
    // Xmp holds the original orientation and size, unlike the rebuilt packet the tests expect
    // after a transform.
    Photo p{{}, IccSegment(), XmpSegment(orientation, stored), IptcSegment(), CommentSegment()};
    const QByteArray jpeg = EncodeSampled(pixels, sampling);
    // The encoder's JFIF header gives way to EXIF, as in a camera's file.
    const qsizetype rest = 2 + 2 + ((uchar(jpeg[4]) << 8) | uchar(jpeg[5]));
    // rest covers SOI, the marker of the encoder's first segment and its length, which counts its
    // own two bytes. A length field of 16 gives 20, so mid(rest) begins at the next marker.
    p.Bytes = jpeg.left(2) + CameraExif(orientation, stored, preview) + p.Xmp + p.Icc + p.Iptc +
              p.Comment + jpeg.mid(rest);
    return p;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    // If the file cannot be opened, readAll returns an empty array.
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// Reads back the EXIF block of the test's own big-endian layout, wherever the writer moved it.
struct ExifValues {
    int Orientation = 0;
    quint32 PixelX = 0, PixelY = 0;
    QByteArray Preview;
};

// Returns nullopt only when FindExifSegment finds nothing. Otherwise it parses with the layout
// that CameraExif writes.
std::optional<ExifValues> ReadExif(const QByteArray& jpeg) {
    const std::optional<ExifSegment> seg = FindExifSegment(jpeg);
    if (!seg)
        return std::nullopt;
    // Skips the 10 bytes of marker, length and Exif header, so offsets into t match the TIFF
    // offsets CameraExif wrote.
    const QByteArray t = jpeg.mid(seg->Offset + 10, seg->Length - 10);
    const auto u16 = [&](qsizetype at) { return quint32(uchar(t[at]) << 8 | uchar(t[at + 1])); };
    const auto u32 = [&](qsizetype at) { return u16(at) << 16 | u16(at + 2); };
    // An entry's value starts 8 bytes in, after tag, type and count. A SHORT uses its first two
    // bytes; any other type uses all four.
    const auto value = [&](qsizetype e) { return u16(e + 2) == Short ? u16(e + 8) : u32(e + 8); };
    ExifValues v;
    // Visits each 12-byte entry of the directory at ifd and returns the next-directory offset
    // stored after the last entry. A return of 0 ends the chain.
    const auto walk = [&](qsizetype ifd, auto&& visit) {
        const int n = int(u16(ifd));
        for (int i = 0; i < n; ++i)
            visit(u16(ifd + 2 + 12 * i), value(ifd + 2 + 12 * i));
        return u32(ifd + 2 + 12 * n);
    };
    quint32 sub = 0, offset = 0, length = 0;
    // IFD0's offset comes from header bytes 4 to 7. Walking IFD0 collects the orientation and the
    // EXIF directory offset, and its return value is IFD1's offset.
    const quint32 ifd1 = walk(u32(4), [&](quint32 tag, quint32 val) {
        if (tag == 0x0112)
            v.Orientation = int(val);
        if (tag == 0x8769)
            sub = val;
    });
    walk(sub, [&](quint32 tag, quint32 val) {
        if (tag == 0xA002)
            v.PixelX = val;
        if (tag == 0xA003)
            v.PixelY = val;
    });
    // Without IFD1, offset and length stay 0 and Preview comes out empty.
    if (ifd1 != 0)
        walk(ifd1, [&](quint32 tag, quint32 val) {
            if (tag == 0x0201)
                offset = val;
            if (tag == 0x0202)
                length = val;
        });
    // The preview offset also counts from the TIFF header, so it indexes t directly. In
    // CameraExif's layout it is 122.
    v.Preview = t.mid(offset, length);
    return v;
}

// The metadata markers before the picture data, in order.
QByteArray MarkersOf(const QByteArray& jpeg) {
    QByteArray markers;
    ForEachSegment(jpeg, [&](const JpegSegment& s) {
        // Only APPn (0xE0 to 0xEF) and COM markers are recorded, one byte each. Two files compare
        // equal when they carry the same metadata segments in the same order.
        if ((s.Marker >= 0xE0 && s.Marker <= 0xEF) || s.Marker == 0xFE)
            markers.append(char(s.Marker));
        return false;
    });
    return markers;
}

// The sampling factors of the first component (the others are 1 x 1).
QSize LumaFactors(const QByteArray& jpeg) {
    const std::optional<JpegFrame> frame = ReadJpegFrame(jpeg);
    // Components[0] is the luma. An unreadable frame gives an empty QSize, which matches no
    // expected factors.
    return frame ? QSize(frame->Components[0].H, frame->Components[0].V) : QSize();
}

// The colours at the centres of the picture's quadrants, left to right and top to bottom.
QVector<QRgb> QuadrantColours(const QImage& image) {
    QVector<QRgb> out;
    for (int qy = 0; qy < 2; ++qy)
        for (int qx = 0; qx < 2; ++qx)
            out << image.pixel(image.width() * (1 + 2 * qx) / 4, image.height() * (1 + 2 * qy) / 4);
    return out;
}

void ExpectSameColours(const QVector<QRgb>& a, const QVector<QRgb>& b, int tolerance,
                       const std::string& what) {
    // ASSERT_EQ returns only from this helper, so unequal counts skip the comparison while the
    // test goes on.
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        // The score is the largest of the three channel differences, so a single channel off by
        // more than tolerance fails the quadrant.
        const int d =
            std::max({std::abs(qRed(a[i]) - qRed(b[i])), std::abs(qGreen(a[i]) - qGreen(b[i])),
                      std::abs(qBlue(a[i]) - qBlue(b[i]))});
        EXPECT_LE(d, tolerance) << what << ", quadrant " << i;
    }
}

bool AllQuantizationIsOne(const QByteArray& jpeg) {
    bool ones = true, found = false;
    ForEachSegment(jpeg, [&](const JpegSegment& s) {
        if (s.Marker != 0xDB)
            return false;
        found = true;
        // Past the 4 bytes of marker and length, each table is read as 65 bytes: one
        // precision-and-id byte, then 64 one-byte values, each of which must be 1.
        for (qsizetype at = s.Offset + 4; at + 65 <= s.Offset + s.Length; at += 65)
            for (int i = 1; i <= 64; ++i)
                ones = ones && uchar(jpeg[at + i]) == 1;
        return false;
    });
    // A file with no DQT segment gives false rather than a vacuous all-ones result.
    return found && ones;
}

} // namespace

TEST(TransformMetadata, ReencodedPhotoKeepsEverySegmentAndItsSampling) {
    QTemporaryDir dir;
    const QString path = dir.filePath("lake.jpg");
    const QSize stored(101, 67); // no side a multiple of the block size
    const struct {
        const char* what;
        int sampling;
        QSize factors; // of the luma, upright
    } samplings[] = {{"4:4:4", TJSAMP_444, {1, 1}},
                     {"4:2:2", TJSAMP_422, {2, 1}},
                     {"4:2:0", TJSAMP_420, {2, 2}}};
    // Three samplings times five transforms make 15 runs. Each run writes a fresh photo to the
    // same path, because the transform rewrites the file.
    for (const auto& s : samplings) {
        for (const PictureTransform t : AllTransforms) {
            const std::string what = std::string(s.what) + " transform " + std::to_string(int(t));
            const Photo photo = MakePhoto(stored, s.sampling, 1);
            WriteBytes(path, photo.Bytes);
            // The picture as loaded before the transform is the reference that TransformImage
            // turns for the colour check.
            const QImage before = LoadPicture(path);
            const TransformedFile result = TransformPictureFile(path, t);
            // Because the sides are not whole blocks, the transform is expected to re-encode, so
            // Lossless must be false.
            EXPECT_FALSE(result.Lossless) << what;
            const QByteArray bytes = ReadAll(path);
            // Quarter turns give 67 x 101; the other transforms keep 101 x 67.
            const QSize size = Quarter(t) ? stored.transposed() : stored;
            EXPECT_EQ(result.Size, size) << what;

            // These three segments must survive byte for byte. EXIF and XMP change, so they are
            // checked through their content instead.
            for (const QByteArray& segment : {photo.Icc, photo.Iptc, photo.Comment})
                EXPECT_TRUE(bytes.contains(segment)) << what << ": a segment was lost";
            EXPECT_TRUE(bytes.contains("Krel")) << what << ": EXIF lost";
            // The XMP must be the packet rebuilt with orientation 1 and the new size, byte for
            // byte.
            EXPECT_TRUE(bytes.contains(XmpSegment(1, size))) << what << ": XMP not described anew";
            EXPECT_EQ(MarkersOf(bytes), MarkersOf(photo.Bytes)) << what << ": segments or order";

            // The chroma detail stays: a quarter turn exchanges the factors, as jpegtran does.
            EXPECT_EQ(LumaFactors(bytes), Quarter(t) ? s.factors.transposed() : s.factors) << what;
            // All-ones quantization tables show that the re-encode used quality 100.
            EXPECT_TRUE(AllQuantizationIsOne(bytes)) << what << ": quality 100";

            const std::optional<ExifValues> exif = ReadExif(bytes);
            ASSERT_TRUE(exif) << what;
            EXPECT_EQ(exif->Orientation, 1);
            EXPECT_EQ(QSize(int(exif->PixelX), int(exif->PixelY)), size) << what;
            const QImage after = LoadPicture(path);
            ExpectSameColours(QuadrantColours(after), QuadrantColours(TransformImage(before, t)),
                              12, what);
            // stored / 4 rounds to 25 x 17, so quarter turns expect a turned preview of 17 x 25.
            const QImage preview = DecodeJpeg("preview", exif->Preview, {});
            EXPECT_EQ(preview.size(), (Quarter(t) ? (stored / 4).transposed() : stored / 4))
                << what;
            // The preview's colours are compared with the turned picture itself, so a preview left
            // unturned would put its quadrants in the wrong places.
            ExpectSameColours(QuadrantColours(preview), QuadrantColours(after), 20,
                              what + " preview");
        }
    }
}

TEST(TransformMetadata, LosslessTurnOfASidewaysPhotoDescribesTheNewPicture) {
    QTemporaryDir dir;
    const QString path = dir.filePath("phone.JPG");
    const QSize stored(64, 48); // whole 4:2:0 blocks
    // Orientation 1 is upright, 6 sideways and 3 upside down.
    for (const int orientation : {1, 6, 3}) {
        for (const PictureTransform t : AllTransforms) {
            const std::string what = "orientation " + std::to_string(orientation) + " transform " +
                                     std::to_string(int(t));
            const Photo photo = MakePhoto(stored, TJSAMP_420, orientation);
            WriteBytes(path, photo.Bytes);
            const QImage upright = LoadPicture(path);
            const TransformedFile result = TransformPictureFile(path, t);
            // 64 x 48 is 4 by 3 blocks of 16 x 16 at 4:2:0, so every transform must be lossless.
            ASSERT_TRUE(result.Lossless) << what;
            const QByteArray bytes = ReadAll(path);
            const QImage after = LoadPicture(path);
            // The size the transform reports must match the decoded file. The decoded size then
            // serves as the reference for every size check below.
            ASSERT_EQ(after.size(), result.Size);
            for (const QByteArray& segment : {photo.Icc, photo.Iptc, photo.Comment})
                EXPECT_TRUE(bytes.contains(segment)) << what << ": a segment was lost";
            // Whatever the old orientation was, the new file must describe itself as upright at
            // its new size.
            EXPECT_TRUE(bytes.contains(XmpSegment(1, after.size()))) << what;
            const std::optional<ExifValues> exif = ReadExif(bytes);
            ASSERT_TRUE(exif) << what;
            EXPECT_EQ(exif->Orientation, 1) << what;
            EXPECT_EQ(QSize(int(exif->PixelX), int(exif->PixelY)), after.size()) << what;
            const QImage preview = DecodeJpeg("preview", exif->Preview, {});
            // after.size() / 4 is exactly 16 x 12, or 12 x 16 after a quarter turn.
            EXPECT_EQ(preview.size(), after.size() / 4) << what;
            ExpectSameColours(QuadrantColours(preview), QuadrantColours(after), 20,
                              what + " preview");
            // The result must equal the transform applied to the picture as displayed before, so
            // the old orientation has to be part of the turn.
            ExpectSameColours(QuadrantColours(after), QuadrantColours(TransformImage(upright, t)),
                              12, what);
        }
    }
}

TEST(TransformMetadata, PreviewWithoutRoomIsLeftOutRatherThanKeptWrong) {
    QTemporaryDir dir;
    const QString path = dir.filePath("full.jpg");
    // A preview of noise that fills the EXIF block to its limit cannot come back any larger.
    QImage noise(200, 150, QImage::Format_RGB32);
    quint32 state = 7;
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) {
            // A different generator and seed. The bits from 8 up become the pixel value.
            state = state * 1664525u + 1013904223u;
            noise.setPixel(x, y, state >> 8);
        }
    QByteArray preview = EncodeSampled(noise, TJSAMP_444, 90);
    // The EXIF body passed to MakeSegment is 6 header bytes, 122 bytes of TIFF directories and the
    // preview. After padding that is MaxSegmentBody - 72, so a preview written back can grow by at
    // most 72 bytes.
    ASSERT_LT(preview.size(), MaxSegmentBody - 200);
    preview += QByteArray(MaxSegmentBody - 200 - preview.size(), '\0'); // padded to the limit
    const QSize stored(101, 67);
    const QByteArray jpeg = EncodeSampled(Quadrants(stored), TJSAMP_420);
    // The same offset past SOI and the encoder's first segment as in MakePhoto.
    const qsizetype rest = 2 + 2 + ((uchar(jpeg[4]) << 8) | uchar(jpeg[5]));
    WriteBytes(path, jpeg.left(2) + CameraExif(1, stored, preview) + jpeg.mid(rest));
    // 101 x 67 turned a quarter, so the picture is re-encoded and the preview has to be turned
    // too.
    TransformPictureFile(path, PictureTransform::Rotate90CW);
    const std::optional<ExifValues> exif = ReadExif(ReadAll(path));
    ASSERT_TRUE(exif);
    EXPECT_EQ(QSize(int(exif->PixelX), int(exif->PixelY)), stored.transposed());
    // Two outcomes pass: no preview at all, or one of the turned size, since 200 x 150 turned is
    // 150 x 200.
    if (!exif->Preview.isEmpty()) {
        const QImage shown = DecodeJpeg("preview", exif->Preview, {});
        EXPECT_EQ(shown.size(), QSize(150, 200)) << "a preview kept is a turned one";
    }
}

TEST(TransformMetadata, DamagedExifIsLeftAsItIs) {
    const QSize stored(16, 16);
    // An 8 x 8 preview inside EXIF for a 16 x 16 picture with orientation 6.
    const QByteArray preview = EncodeSampled(Quadrants(QSize(8, 8)), TJSAMP_444);
    const QByteArray exif = CameraExif(6, stored, preview);
    const QByteArray jpeg = EncodeSampled(Quadrants(stored), TJSAMP_444);
    // Places in the TIFF data (which starts 10 bytes into the segment) given impossible values.
    const struct {
        const char* what;
        // The offset into the TIFF data, following CameraExif's layout. 8 is IFD0's entry count. 8
        // + 2 + 24 + 8 is the value of IFD0's third entry, the EXIF pointer, and 8 + 38 is IFD0's
        // next offset. 80 + 2 + 12 + 8 and 80 + 2 + 24 + 8 are the values of IFD1's second and
        // third entries, the preview offset and length. Pointing IFD1 back at 8 makes the chain
        // loop.
        int at;
        QByteArray value;
    } damages[] = {
        {"IFD0 far away", 4, QByteArray("\xFF\xFF\xFF\xF0", 4)},
        {"IFD0 entry count", 8, QByteArray("\xFF\xFF", 2)},
        {"EXIF directory far away", 8 + 2 + 24 + 8, QByteArray("\x7F\xFF\xFF\xFF", 4)},
        {"IFD1 far away", 8 + 38, QByteArray("\xFF\xFF\xFF\xFF", 4)},
        {"preview offset", 80 + 2 + 12 + 8, QByteArray("\xFF\xFF\xFF\x00", 4)},
        {"preview length", 80 + 2 + 24 + 8, QByteArray("\xFF\xFF\xFF\xFF", 4)},
        {"IFD1 is IFD0", 8 + 38, QByteArray("\0\0\0\x08", 4)},
    };
    for (const auto& d : damages) {
        QByteArray damaged = exif;
        // Adding 10 turns a TIFF offset into an offset within the segment, past marker, length and
        // Exif header.
        damaged.replace(10 + d.at, d.value.size(), d.value);
        // Unlike MakePhoto, this keeps the encoder's first segment, placed after the damaged EXIF.
        const QByteArray file = jpeg.left(2) + damaged + jpeg.mid(2);
        // The callback returns its input unchanged.
        const QByteArray out = DescribeTurnedPixels(
            file, stored, false, [](const QByteArray& p, qsizetype) { return p; });
        // Everything after SOI and the EXIF segment must come through unchanged.
        EXPECT_TRUE(out.endsWith(jpeg.mid(2))) << d.what << ": the picture data stays";
        // The output may grow, but by no more than twice the preview's size.
        EXPECT_LE(out.size(), file.size() + 2 * preview.size()) << d.what;
    }
}
