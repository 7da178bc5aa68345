/*
 * Checks the menu's picture transforms: on images in memory, and on files rewritten in place,
 * where JPEGs whose size allows it are turned losslessly keeping every marker, and others are
 * re-encoded or saved as 24-bit BMP. A reference mapping of output pixels to source pixels is the
 * expected result, and helpers build JPEGs with chosen sampling, EXIF and comment segments so that
 * pixel, marker and orientation results can be compared exactly. Each file test is given a
 * thumbnail size callback and checks the thumbnail that the transform returns alongside the new
 * file, the EXIF orientation after it, and that failing or refused files are left byte for byte as
 * they were.
 */
#include "pictures/ExifRewrite.h"
#include "pictures/JpegMarkers.h"
#include "pictures/PictureFormats.h"
#include "pictures/PictureIO.h"
#include "pictures/PictureTransform.h"
#include "platform/Errors.h"
#include "tests/support/Fixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <turbojpeg.h>

namespace {

constexpr PictureTransform AllTransforms[] = {
    PictureTransform::Rotate90CW,     PictureTransform::Rotate90CCW,  PictureTransform::Rotate180,
    PictureTransform::FlipHorizontal, PictureTransform::FlipVertikal,
};

// Where output pixel (x, y) of a w x h source comes from, as the menu's commands define it.
QPoint SourceOf(PictureTransform t, int w, int h, int x, int y) {
    // For a 4 x 2 source and Rotate90CW, output (0, 0) comes from source (0, 1): the output's top
    // row is read up the source's left column.
    switch (t) {
    case PictureTransform::Rotate90CW:
        return {y, h - 1 - x};
    case PictureTransform::Rotate90CCW:
        return {w - 1 - y, x};
    case PictureTransform::Rotate180:
        return {w - 1 - x, h - 1 - y};
    case PictureTransform::FlipHorizontal:
        // FlipHorizontal mirrors top and bottom: the column stays, the row is reflected.
        return {x, h - 1 - y};
    case PictureTransform::FlipVertikal:
        break;
    }
    // FlipVertikal breaks out of the switch to this mirror of left and right.
    return {w - 1 - x, y};
}

QSize OutputSize(PictureTransform t, QSize in) {
    const bool quarter = t == PictureTransform::Rotate90CW || t == PictureTransform::Rotate90CCW;
    // Only a quarter turn swaps width and height.
    return quarter ? in.transposed() : in;
}

// A picture whose every pixel has its own colour.
QImage DistinctPixels(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y,
                           qRgb((x * 37 + y * 11) % 256, (y * 53 + x * 3) % 256, (x * y) % 256));
    return image;
}

// A 4 x 2 picture of distinct grey levels: chroma subsampling cannot blur it, so a re-encoded
// JPEG stays close to it.
QImage GreyLevels() {
    QImage image(4, 2, QImage::Format_RGB32);
    for (int i = 0; i < 8; ++i)
        image.setPixel(i % 4, i / 4, qRgb(20 + 30 * i, 20 + 30 * i, 20 + 30 * i));
    return image;
}

// Blocks of 16 x 16 flat colours: every block holds only a DC coefficient, so decoding the
// coefficients moved by a lossless transform gives exactly the moved pixels.
QImage FlatBlocks(int blocksX, int blocksY) {
    // 16 x 16 blocks keep each flat area a whole 4:2:0 MCU as well as a whole 8 x 8 block.
    QImage image(blocksX * 16, blocksY * 16, QImage::Format_RGB32);
    for (int by = 0; by < blocksY; ++by)
        for (int bx = 0; bx < blocksX; ++bx)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    image.setPixel(bx * 16 + x, by * 16 + y,
                                   qRgb(40 * bx + 10, 60 * by + 30, 25 * (bx + by) + 5));
    return image;
}

// A JPEG of image with the given chroma sampling, made with TurboJPEG directly.
QByteArray EncodeJpegSampled(const QImage& image, int subsampling) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    tjhandle h = tjInitCompress();
    unsigned char* buf = nullptr;
    unsigned long size = 0;
    // The row pitch is taken from the image, since RGB888 rows can be padded; the result of the
    // encode is not checked.
    tjCompress2(h, rgb.constBits(), rgb.width(), int(rgb.bytesPerLine()), rgb.height(), TJPF_RGB,
                &buf, &size, subsampling, 95, 0);
    QByteArray out(reinterpret_cast<const char*>(buf), qsizetype(size));
    tjFree(buf);
    tjDestroy(h);
    return out;
}

QByteArray EncodeJpeg444(const QImage& image) {
    return EncodeJpegSampled(image, TJSAMP_444);
}

// An APP1 EXIF segment whose first IFD holds the orientation tag and one more (Make).
QByteArray ExifSegmentWith(int orientation) {
    QByteArray tiff("MM\0\x2a\0\0\0\x08", 8);
    const auto u16 = [&](int v) { tiff.append(char(v >> 8)).append(char(v & 0xFF)); };
    const auto u32 = [&](quint32 v) {
        u16(int(v >> 16));
        u16(int(v & 0xFFFF));
    };
    u16(2);                                       // two entries
    // An ASCII value of four bytes fits inside the entry's value field, so the block needs no data
    // past the IFD.
    u16(0x010F), u16(2), u32(4), u32(0x4B72656C); // Make "Krel"
    // The SHORT goes in the first two bytes of the value field, padded with two zero bytes.
    u16(0x0112), u16(3), u32(1), u16(orientation), u16(0);
    u32(0); // no next IFD
    QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The length field counts itself: body plus two.
    segment.append(char((body.size() + 2) >> 8)).append(char((body.size() + 2) & 0xFF));
    return segment + body;
}

QByteArray CommentSegment(const QByteArray& text) {
    QByteArray s("\xFF\xFE", 2);
    // Comment marker with a big-endian length that includes its own two bytes.
    s.append(char((text.size() + 2) >> 8)).append(char((text.size() + 2) & 0xFF));
    return s + text;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

int MaxChannelDifference(const QImage& a, const QImage& b) {
    // Greatest difference of any one channel at any pixel; b is read at a's coordinates, so it
    // must be at least as large.
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// Thumbnail sizes asked for by the tests.
QSize SameSize(QSize upright) {
    // Thumbnail size callbacks: each takes the upright size of the rewritten picture; integer
    // division, so 96 x 64 gives 12 x 8 at one eighth.
    return upright;
}
QSize HalfSize(QSize upright) {
    return upright / 2;
}
QSize EighthSize(QSize upright) {
    return upright / 8;
}

} // namespace

TEST(TransformImage, FollowsTheMappingOfEachCommand) {
    // 4 x 2 as the menu's examples use, and a size that crosses the copy's tiles unevenly.
    for (const QSize size : {QSize(4, 2), QSize(131, 70)}) {
        const QImage source = DistinctPixels(size.width(), size.height());
        for (PictureTransform t : AllTransforms) {
            const QImage out = TransformImage(source, t);
            ASSERT_EQ(out.size(), OutputSize(t, size)) << int(t);
            for (int y = 0; y < out.height(); ++y)
                for (int x = 0; x < out.width(); ++x)
                    ASSERT_EQ(out.pixel(x, y),
                              source.pixel(SourceOf(t, size.width(), size.height(), x, y)))
                        << "transform " << int(t) << " at " << x << "," << y;
        }
    }
}

TEST(TransformImage, QuarterTurnClockwiseTopRowIsLeftColumnFromBottom) {
    const QImage source = DistinctPixels(4, 2);
    const QImage out = TransformImage(source, PictureTransform::Rotate90CW);
    EXPECT_EQ(out.pixel(0, 0), source.pixel(0, 1));
    EXPECT_EQ(out.pixel(1, 0), source.pixel(0, 0));
}

TEST(TransformFile, BitmapIsRewrittenAsExact24BitBitmap) {
    QTemporaryDir dir;
    const QImage source = DistinctPixels(4, 2);
    // Upper and lower case extensions must both be recognised as BMP.
    for (const QString& name : {QStringLiteral("p.bmp"), QStringLiteral("P.BMP")}) {
        for (PictureTransform t : AllTransforms) {
            const QString path = dir.filePath(name);
            SaveBmp24(source, path);
            // A BMP is always rewritten by re-encoding, never lossless.
            const TransformedFile result = TransformPictureFile(path, t, SameSize);
            const QByteArray bytes = ReadAll(path);
            ASSERT_TRUE(bytes.startsWith("BM")) << name.toStdString();
            EXPECT_EQ(quint8(bytes[28]), 24); // bits per pixel
            EXPECT_FALSE(result.Lossless);
            EXPECT_EQ(result.Size, OutputSize(t, source.size()));
            EXPECT_EQ(LoadPicture(path), TransformImage(source, t)) << int(t);
            // With SameSize the thumbnail equals the whole transformed picture.
            EXPECT_EQ(result.Thumbnail, TransformImage(source, t));
        }
    }
}

TEST(TransformFile, QuarterTurnsBackAndForthGiveTheBitmapBack) {
    QTemporaryDir dir;
    const QString path = dir.filePath("turn.bmp");
    const QImage source = DistinctPixels(5, 3);
    SaveBmp24(source, path);
    // Called with the default thumbnail argument, as the result is not used.
    TransformPictureFile(path, PictureTransform::Rotate90CW);
    TransformPictureFile(path, PictureTransform::Rotate90CCW);
    // Exactly equal, because BMP keeps every pixel through both rewrites.
    EXPECT_EQ(LoadPicture(path), source);
}

TEST(TransformFile, JpegOfAnyCaseIsReencodedWhenItsSizeForbidsLossless) {
    QTemporaryDir dir;
    const QImage source = GreyLevels();
    for (const QString& name : {QStringLiteral("a.jpg"), QStringLiteral("b.JPEG"),
                                QStringLiteral("c.Jpg"), QStringLiteral("d.jpeG")}) {
        for (PictureTransform t : AllTransforms) {
            const QString path = dir.filePath(name);
            // 4 x 2 is smaller than one 8 x 8 block, so a lossless turn cannot be done and the
            // file is re-encoded.
            WriteBytes(path, InsertSegment(EncodeJpeg(source, 100), ExifSegmentWith(1)));
            const QImage before = LoadPicture(path);
            const TransformedFile result = TransformPictureFile(path, t);
            const QByteArray bytes = ReadAll(path);
            ASSERT_TRUE(bytes.startsWith("\xFF\xD8")) << name.toStdString() << " stays a JPEG";
            EXPECT_FALSE(result.Lossless);
            EXPECT_EQ(result.Size, OutputSize(t, source.size()));
            // Up to 6 levels allowed for what re-encoding at quality 100 loses.
            EXPECT_LE(MaxChannelDifference(LoadPicture(path), TransformImage(before, t)), 6)
                << name.toStdString() << " transform " << int(t);
            EXPECT_TRUE(FindExifSegment(bytes).has_value()) << "EXIF kept";
            // The Make value of the EXIF block survives the re-encode.
            EXPECT_TRUE(bytes.contains("Krel"));
        }
    }
}

TEST(TransformFile, ReencodedJpegKeepsExifWithUprightOrientation) {
    QTemporaryDir dir;
    const QString path = dir.filePath("phone.jpg");
    // Stored sideways: orientation 6 shows it turned a quarter clockwise.
    const QImage stored = GreyLevels();
    // The pixels are stored 4 x 2; orientation 6 shows them upright as 2 x 4.
    WriteBytes(path, InsertSegment(EncodeJpeg(stored, 100), ExifSegmentWith(6)));
    const QImage upright = LoadPicture(path);
    ASSERT_EQ(upright.size(), QSize(2, 4));
    // The flip is of the upright picture; afterwards the stored pixels are upright, so the tag is
    // set to 1 to stop them being turned a second time.
    TransformPictureFile(path, PictureTransform::FlipVertikal);
    EXPECT_EQ(ReadExifOrientation(ReadAll(path)), 1);
    EXPECT_LE(MaxChannelDifference(LoadPicture(path),
                                   TransformImage(upright, PictureTransform::FlipVertikal)),
              6);
}

TEST(TransformFile, JpegOfWholeBlocksTurnsLosslesslyKeepingEveryMarker) {
    QTemporaryDir dir;
    const QString path = dir.filePath("blocks.jpg");
    const QByteArray exif = ExifSegmentWith(1);
    const QByteArray comment = CommentSegment("taken at the lake");
    const QByteArray original =
        InsertSegment(InsertSegment(EncodeJpeg444(FlatBlocks(4, 2)), comment), exif);
    for (PictureTransform t : AllTransforms) {
        WriteBytes(path, original);
        const QImage before = LoadPicture(path);
        const TransformedFile result = TransformPictureFile(path, t, SameSize);
        EXPECT_TRUE(result.Lossless) << int(t);
        EXPECT_EQ(result.Size, OutputSize(t, before.size()));
        // Exact equality: moved coefficients of flat blocks decode to exactly the moved pixels.
        EXPECT_EQ(LoadPicture(path), TransformImage(before, t)) << int(t);
        EXPECT_EQ(result.Thumbnail, LoadPicture(path)) << "thumbnail of the moved pixels";
        const QByteArray bytes = ReadAll(path);
        // The EXIF bytes, orientation 1 included, must appear unchanged in the rewritten file.
        EXPECT_TRUE(bytes.contains(exif)) << "EXIF copied as it stood";
        EXPECT_TRUE(bytes.contains(comment));
    }
}

TEST(TransformFile, LosslessTurnsBackAndForthLoseNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath("photo.JPG");
    // Detailed content, so that any re-encoding would show.
    WriteBytes(path, EncodeJpeg444(DistinctPixels(64, 48)));
    const QImage before = LoadPicture(path);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(TransformPictureFile(path, PictureTransform::Rotate90CW).Lossless);
        EXPECT_TRUE(TransformPictureFile(path, PictureTransform::Rotate90CCW).Lossless);
    }
    // After three round trips the pixels must be exactly as they were; any re-encode along the way
    // would show here.
    EXPECT_EQ(LoadPicture(path), before);
}

TEST(TransformFile, LosslessTurnOfASidewaysPhotoShowsTheMappingAndClearsOrientation) {
    QTemporaryDir dir;
    const QString path = dir.filePath("sideways.jpg");
    // All eight orientations with all five transforms: 40 rewrites.
    for (int orientation = 1; orientation <= 8; ++orientation) {
        for (PictureTransform t : AllTransforms) {
            WriteBytes(
                path, InsertSegment(EncodeJpeg444(FlatBlocks(4, 2)), ExifSegmentWith(orientation)));
            const QImage upright = LoadPicture(path);
            const TransformedFile result = TransformPictureFile(path, t, HalfSize);
            ASSERT_TRUE(result.Lossless);
            EXPECT_EQ(ReadExifOrientation(ReadAll(path)), 1);
            const QImage shown = LoadPicture(path);
            // The lossless turn combines the stored orientation with the command, so what is shown
            // equals the command applied to the upright picture.
            EXPECT_EQ(shown, TransformImage(upright, t))
                << "orientation " << orientation << " transform " << int(t);
            EXPECT_EQ(result.Thumbnail.size(), shown.size() / 2);
            // Thumbnail pixel (1, 1) stands for shown pixels (2, 2) to (3, 3), all one flat block.
            EXPECT_EQ(result.Thumbnail.pixel(1, 1), shown.pixel(2, 2)) << "flat blocks";
        }
    }
}

TEST(TransformFile, ThumbnailOfALargeLosslessTurnComesFromTheMovedBlockMeans) {
    QTemporaryDir dir;
    const QString path = dir.filePath("large.jpg");
    const struct {
        const char* what;
        int sampling;
    } samplings[] = {{"4:4:4", TJSAMP_444}, {"4:2:0", TJSAMP_420}, {"grey", TJSAMP_GRAY}};
    for (const auto& s : samplings) {
        for (int orientation : {1, 6}) {
            for (PictureTransform t : AllTransforms) {
                // 96 x 64 in flat 16 x 16 blocks, so the turn is lossless with 4:2:0 as well as
                // 4:4:4 and grey.
                WriteBytes(path, InsertSegment(EncodeJpegSampled(FlatBlocks(6, 4), s.sampling),
                                               ExifSegmentWith(orientation)));
                const TransformedFile result = TransformPictureFile(path, t, EighthSize);
                ASSERT_TRUE(result.Lossless);
                const QImage shown = LoadPicture(path);
                // At one eighth each thumbnail pixel stands for one 8 x 8 block: 96 x 64 gives 12
                // x 8.
                ASSERT_EQ(result.Thumbnail.size(), shown.size() / 8);
                // Each thumbnail pixel is one flat 8 x 8 block of the rewritten picture.
                QImage centres(result.Thumbnail.size(), QImage::Format_RGB32);
                for (int y = 0; y < centres.height(); ++y)
                    for (int x = 0; x < centres.width(); ++x)
                        centres.setPixel(x, y, shown.pixel(x * 8 + 4, y * 8 + 4));
                // A tolerance of 2 covers rounding between a block's mean and its decoded pixels.
                EXPECT_LE(MaxChannelDifference(result.Thumbnail, centres), 2)
                    << s.what << " orientation " << orientation << " transform " << int(t);
            }
        }
    }
}

TEST(TransformFile, UnreadablePictureFailsAndLeavesTheFileAlone) {
    QTemporaryDir dir;
    // 26 bytes: SOI and an APP0 marker, then text that is not a valid segment.
    const QByteArray damaged("\xFF\xD8\xFF\xE0 not really a picture", 26);
    const QString jpeg = WriteBytes(dir.filePath("bad.jpg"), damaged);
    EXPECT_THROW(TransformPictureFile(jpeg, PictureTransform::Rotate180), PictureError);
    // The failed transform must not have written anything.
    EXPECT_EQ(ReadAll(jpeg), damaged);
    EXPECT_THROW(TransformPictureFile(dir.filePath("missing.bmp"), PictureTransform::Rotate180),
                 PictureError);
    const QString other = WriteBytes(dir.filePath("note.txt"), "text");
    // A text file is not a picture type the transform accepts.
    EXPECT_THROW(TransformPictureFile(other, PictureTransform::Rotate180), PictureError);
}

TEST(TransformFile, PictureAboveThePixelLimitIsRefusedAndLeftAlone) {
    QTemporaryDir dir;
    const QByteArray huge = FlatGreyJpeg(16000, 16000);
    const QString path = WriteBytes(dir.filePath("huge.jpg"), huge);
    try {
        (void)TransformPictureFile(path, PictureTransform::Rotate90CW);
        ADD_FAILURE() << "transformed";
    } catch (const PictureError& e) {
        EXPECT_EQ(e.Message,
                  "Cannot load " + path + ": the picture is too large (16000 x 16000 pixels)");
    }
    // The refused file must be left unchanged.
    EXPECT_EQ(ReadAll(path), huge);
}

TEST(JpegExif, OrientationIsReadAndSetInEitherByteOrder) {
    QByteArray jpeg = InsertSegment(EncodeJpeg444(FlatBlocks(1, 1)), ExifSegmentWith(8));
    EXPECT_EQ(ReadExifOrientation(jpeg), 8);
    // Set returns true only where a tag was present to change.
    EXPECT_TRUE(SetExifOrientation(jpeg, 1));
    EXPECT_EQ(ReadExifOrientation(jpeg), 1);
    // Changing the tag must leave a JPEG that still loads.
    EXPECT_EQ(LoadPicture(WriteBytes(QTemporaryDir().filePath("x.jpg"), jpeg)).isNull(), false);

    QByteArray little = ExifSegmentWith(3);
    // The same block written little-endian: "II", 42, offset 8, entries swapped byte by byte.
    QByteArray tiff("II\x2a\0\x08\0\0\0", 8);
    tiff += QByteArray("\x01\0\x12\x01\x03\0\x01\0\0\0\x05\0\0\0\0\0\0\0", 18);
    QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray seg("\xFF\xE1", 2);
    // High byte zero: 6 + 26 = 32 bytes of body and 34 for the length, which fits in one byte.
    seg.append(char(0)).append(char(body.size() + 2));
    const QByteArray le = InsertSegment(EncodeJpeg444(FlatBlocks(1, 1)), seg + body);
    EXPECT_EQ(ReadExifOrientation(le), 5);
    // A JPEG with no EXIF reads as orientation 1.
    EXPECT_EQ(ReadExifOrientation(EncodeJpeg444(FlatBlocks(1, 1))), 1) << "no EXIF";
    QByteArray none = EncodeJpeg444(FlatBlocks(1, 1));
    // Without a block to write into, nothing is added and false is returned.
    EXPECT_FALSE(SetExifOrientation(none, 1));
}

// Big-endian TIFF data written field by field.
class TiffWriter {
public:
    TiffWriter& Raw(const QByteArray& bytes) {
        bytes_ += bytes;
        return *this;
    }
    TiffWriter& U16(quint32 v) {
        // char(v) keeps the low 8 bits.
        bytes_.append(char(v >> 8)).append(char(v));
        return *this;
    }
    TiffWriter& U32(quint32 v) { return U16(v >> 16).U16(v & 0xFFFF); }
    // A 12-byte entry; a SHORT value sits in the first two bytes of the value field.
    TiffWriter& Entry(quint16 tag, quint16 type, quint32 count, quint32 value) {
        U16(tag).U16(type).U32(count);
        // A SHORT is left-justified in the 4-byte value field and padded with zeros; every other
        // type fills all four bytes.
        return type == 3 ? U16(value).U16(0) : U32(value);
    }
    [[nodiscard]] QByteArray Bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

TiffWriter TiffHeader(quint32 ifd0) {
    // Big-endian byte order, 42, then the offset of IFD0 counted from the header's start.
    return TiffWriter().Raw(QByteArray("MM\0\x2a", 4)).U32(ifd0);
}

QByteArray WithExifBlock(const QByteArray& jpeg, const QByteArray& tiff) {
    return InsertSegment(jpeg, MakeSegment(0xE1, QByteArray("Exif\0\0", 6) + tiff));
}

// Every EXIF block is read by one reader: damaged ones, wherever their offsets and counts point,
// read as upright. What it reads is what setting the tag and the rewrite after a turn change, so
// a picture is never turned by a tag that then stays behind to turn it a second time.
TEST(JpegExif, DamagedBlocksReadAsUprightAndAgreeWithTheWriters) {
    constexpr quint16 Orientation = 0x0112, Short = 3, Long = 4;
    const auto sideways = [](TiffWriter tiff) {
        // One entry with orientation 6, then a zero next-IFD offset: 26 bytes with the header.
        return tiff.U16(1).Entry(Orientation, Short, 1, 6).U32(0).Bytes();
    };
    const struct {
        const char* what;
        QByteArray tiff;
        int orientation;
    } cases[] = {
        {"sound", sideways(TiffHeader(8)), 6},
        {"IFD0 far away", sideways(TiffHeader(0xFFFFFFF0)), 1},
        {"IFD0 on the header", sideways(TiffHeader(0)), 1},
        {"IFD0 on the last byte", sideways(TiffHeader(25)), 1},
        {"entry count past the end",
         TiffHeader(8).U16(0xFFFF).Entry(Orientation, Short, 1, 6).Bytes(), 1},
        {"entry cut short", TiffHeader(8).U16(1).U16(Orientation).U16(Short).U32(1).Bytes(), 1},
        {"a LONG", TiffHeader(8).U16(1).Entry(Orientation, Long, 1, 6).U32(0).Bytes(), 1},
        {"two values", TiffHeader(8).U16(1).Entry(Orientation, Short, 2, 6).U32(0).Bytes(), 1},
        {"orientation 0", TiffHeader(8).U16(1).Entry(Orientation, Short, 1, 0).U32(0).Bytes(), 1},
        {"orientation 9", TiffHeader(8).U16(1).Entry(Orientation, Short, 1, 9).U32(0).Bytes(), 1},
        {"no entries", TiffHeader(8).U16(0).U32(0).Bytes(), 1},
        {"unknown byte order", QByteArray("XX") + sideways(TiffHeader(8)).mid(2), 1},
        {"not 42", QByteArray("MM\0\x2b", 4) + sideways(TiffHeader(8)).mid(4), 1},
        {"shorter than its header", QByteArray("MM\0\x2a\0\0", 6), 1},
        {"nothing after the EXIF header", QByteArray(), 1},
    };
    const QByteArray plain = EncodeJpeg444(FlatBlocks(1, 1));
    for (const auto& c : cases) {
        const QByteArray jpeg = WithExifBlock(plain, c.tiff);
        EXPECT_EQ(ReadExifOrientation(jpeg), c.orientation) << c.what;
        QByteArray set = jpeg;
        // Either the tag is set and then read back as 2, or the block is left byte for byte as it
        // was and had read as 1.
        if (SetExifOrientation(set, 2)) {
            EXPECT_EQ(ReadExifOrientation(set), 2) << c.what;
        } else {
            EXPECT_EQ(set, jpeg) << c.what;
            EXPECT_EQ(c.orientation, 1) << c.what << ": a tag that is read can be set";
        }
        // Whatever the block held, after a turn it must read as upright.
        const QByteArray turned = DescribeTurnedPixels(jpeg, QSize(16, 16), true, {});
        EXPECT_EQ(ReadExifOrientation(turned), 1) << c.what << ": upright after a turn";
    }
    // A block with nothing in it gives way to the next one, for the reader and the writer alike.
    QByteArray two = WithExifBlock(WithExifBlock(plain, sideways(TiffHeader(8))), QByteArray());
    // The empty block is passed over and the sound one is read, giving 6.
    EXPECT_EQ(ReadExifOrientation(two), 6);
    // The writer changes the same block the reader found.
    EXPECT_TRUE(SetExifOrientation(two, 1));
    EXPECT_EQ(ReadExifOrientation(two), 1);
}

// A photo the user made read-only is not turned: the transform is refused, the file unchanged.
TEST(PictureTransform, AReadOnlyPictureIsNotRewritten) {
    QTemporaryDir dir;
    for (const char* name : {"photo.jpg", "scan.bmp"}) {
        SCOPED_TRACE(name);
        const QString path = WritePicture(dir.filePath(name), 64, 48);
        const QByteArray before = FileBytes(path);
        // Owner and others may read but nobody may write.
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther));
        try {
            (void)TransformPictureFile(path, PictureTransform::Rotate90CW);
            ADD_FAILURE() << "a read-only picture was rewritten";
        } catch (const KrelError& e) {
            // The message ends with the read-only reason, whatever file-naming text comes before
            // it.
            EXPECT_TRUE(e.Message.endsWith("the file is read-only")) << e.Message.toStdString();
        }
        // The refused transform must leave the file unchanged.
        EXPECT_EQ(FileBytes(path), before);
    }
}
