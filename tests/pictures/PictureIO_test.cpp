/*
 * Checks picture loading for JPEG and BMP files: full and scaled decodes, header-only size reads,
 * 24-bit BMP saving, JPEG quality handling, EXIF orientation, working-memory estimates, the pixel
 * limit and the errors raised for bad input. Small helpers build test bytes by hand, such as an
 * EXIF segment with a single orientation entry or the position of a baseline frame header's size
 * fields, so tests can move, damage or overwrite exact fields. Each test writes its files into a
 * fresh temporary folder owned by the fixture, and every failure is expected as a PictureError
 * whose message names the file.
 */
#include "pictures/PictureFormats.h"
#include "pictures/PictureIO.h"
#include "platform/Errors.h"
#include "tests/support/Fixtures.h"

#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>
#include <turbojpeg.h>

namespace {

// Loose thresholds rather than exact values, because JPEG encoding shifts colours a little.
bool IsRed(QRgb c) {
    return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90;
}

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    // The open result is not checked; a file that cannot be opened gives an empty array.
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A JPEG with an EXIF APP1 segment carrying one orientation entry, right after the SOI marker.
QByteArray WithExifOrientation(const QByteArray& jpeg, int orientation, bool bigEndian) {
    // Header 8 bytes, entry count 2, one 12-byte entry and a 4-byte next-IFD offset, left zero so
    // the chain ends after IFD0: 26 bytes.
    QByteArray tiff(8 + 2 + 12 + 4, '\0');
    auto put16 = [&](int at, quint16 v) {
        bigEndian ? qToBigEndian(v, tiff.data() + at) : qToLittleEndian(v, tiff.data() + at);
    };
    auto put32 = [&](int at, quint32 v) {
        bigEndian ? qToBigEndian(v, tiff.data() + at) : qToLittleEndian(v, tiff.data() + at);
    };
    tiff[0] = tiff[1] = bigEndian ? 'M' : 'I';
    put16(2, 42);
    put32(4, 8);       // IFD0
    put16(8, 1);       // one entry
    put16(10, 0x0112); // Orientation
    put16(12, 3);      // SHORT
    put32(14, 1);
    put16(18, quint16(orientation));
    QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The length field counts its own two bytes but not the marker: 6 + 26 = 32 bytes of body give
    // 34.
    segment.append(char((body.size() + 2) >> 8)).append(char((body.size() + 2) & 0xFF));
    // The segment goes after the first two bytes, the SOI marker, ahead of everything the encoder
    // wrote.
    return jpeg.left(2) + segment + body + jpeg.mid(2);
}

// Position of the start-of-frame segment's height field.
qsizetype SofSizeField(const QByteArray& jpeg) {
    // Only a baseline frame marker is searched for, so a progressive JPEG gives -1.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    // Marker 2 bytes, length 2, precision 1: height at +5, width two bytes further at +7, both
    // big-endian.
    return sof < 0 ? -1 : sof + 5;
}

class PictureIOTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString PathOf(const QString& name) const { return dir.filePath(name); }
};

TEST_F(PictureIOTest, LoadsExactSizesForEveryExtensionSpelling) {
    // Every case mix of both extensions, so the format is chosen regardless of case.
    const char* names[] = {"a.jpg", "b.jpeg", "c.JPG", "d.JpEg", "e.bmp", "f.BMP", "g.Bmp"};
    for (const char* name : names) {
        const QString path = WritePicture(PathOf(name), 37, 23);
        const QImage image = LoadPicture(path);
        ASSERT_EQ(image.size(), QSize(37, 23)) << name;
        EXPECT_EQ(image.format(), QImage::Format_RGB32) << name;
        EXPECT_TRUE(IsRed(image.pixel(1, 1))) << name;
        EXPECT_FALSE(IsRed(image.pixel(30, 18))) << name;
        // The header-only size must agree with what the full decode gave.
        EXPECT_EQ(ReadPictureSize(path), QSize(37, 23)) << name;
    }
}

TEST_F(PictureIOTest, BmpIsWrittenAt24BitsAndReadsBackExactly) {
    // At 24 bits a 5-pixel row is 15 bytes, padded to 16.
    const QImage original = MakeImage(5, 3); // odd width: rows are padded to four bytes
    const QString path = PathOf("p.bmp");
    SaveBmp24(original, path);
    const QByteArray bytes = ReadAll(path);
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(qFromLittleEndian<quint16>(bytes.constData() + 28), 24);
    // 14-byte file header plus 40-byte info header, then 3 rows of 16 bytes: 54 + 48.
    EXPECT_EQ(bytes.size(), 54 + 3 * 16);
    EXPECT_EQ(LoadPicture(path), original.convertToFormat(QImage::Format_RGB32));
}

TEST_F(PictureIOTest, ScaledLoadGivesExactlyTheTarget) {
    const QString jpeg = WritePicture(PathOf("big.jpg"), 640, 480);
    const QString bmp = WritePicture(PathOf("big.bmp"), 64, 48);
    // Targets include a square from a 4:3 source, one-pixel strips and a target larger than the
    // source, and for the 64 x 48 BMP every target but the first is an enlargement; the result
    // must be exactly the target each time, whatever the aspect ratio.
    const QSize targets[] = {{64, 48}, {100, 100}, {639, 1}, {1, 479}, {81, 61}, {1000, 700}};
    for (const QString& path : {jpeg, bmp})
        for (QSize target : targets) {
            const QImage image = LoadPictureScaled(path, target);
            EXPECT_EQ(image.size(), target) << path.toStdString() << " " << target.width();
            EXPECT_EQ(image.format(), QImage::Format_RGB32);
        }
    const QImage thumb = LoadPictureScaled(jpeg, {80, 60});
    EXPECT_TRUE(IsRed(thumb.pixel(2, 2)));
    EXPECT_FALSE(IsRed(thumb.pixel(70, 50)));
}

TEST_F(PictureIOTest, WorkingMemoryCountsTheCoefficientsOfAProgressiveJpeg) {
    // A progressive JPEG is decoded from the coefficients of its whole picture, two bytes each
    // in three planes at 4:4:4, whatever the scale; a baseline one only needs its scaled pixels.
    QImage picture(1600, 1200, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    const QString baseline = PathOf("baseline.jpg");
    const QString progressive = PathOf("progressive.jpg");
    ASSERT_TRUE(picture.save(baseline, "JPEG", 90));
    QImageWriter writer(progressive, "jpeg");
    writer.setProgressiveScanWrite(true);
    ASSERT_TRUE(writer.write(picture));
    // 4:2:0 keeps one full luma plane and two quarter-size chroma planes, 1.5 planes in all: 2 x
    // 1600 x 1200 x 1.5 = 5,760,000 bytes.
    const qint64 coefficients = 2LL * 1600 * 1200 * 1.5; // Qt writes 4:2:0
    const QSize target(200, 150);
    // A baseline decode at 200 x 150 needs far less than a quarter of that.
    EXPECT_LT(DecodeWorkingBytes(baseline, target), coefficients / 4);
    EXPECT_GE(DecodeWorkingBytes(progressive, target), coefficients);
    EXPECT_LT(DecodeWorkingBytes(progressive, target), coefficients * 2);
    // A file that cannot be read counts as needing nothing, rather than throwing.
    EXPECT_EQ(DecodeWorkingBytes(PathOf("missing.jpg"), target), 0);
}

// A file is decoded as it is read, a block at a time: the same pixels as from the whole file in
// memory, and a file cut short is damaged either way.
TEST_F(PictureIOTest, JpegsReadFromTheFileDecodeAsFromMemory) {
    QImage noise(1200, 900, QImage::Format_RGB32);
    // Fixed seed, so every run encodes the same random pixels; noise compresses badly and keeps
    // the file large.
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xFF000000u);
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        QBuffer encoded;
        encoded.open(QIODevice::WriteOnly);
        QImageWriter writer(&encoded, "jpeg");
        writer.setProgressiveScanWrite(progressive);
        ASSERT_TRUE(writer.write(noise));
        // Orientation 6 makes the upright picture 900 x 1200, so the targets below are given
        // upright.
        const QByteArray whole = WithExifOrientation(encoded.data(), 6, true);
        // Above 256 KiB the file reader must go through many blocks, not one.
        ASSERT_GT(whole.size(), 256 * 1024); // many blocks
        const QString path = WriteBytes(PathOf("noise.jpg"), whole);
        // An odd target is included so that scaling which is not a whole fraction is compared too.
        for (const QSize target : {QSize(900, 1200), QSize(90, 120), QSize(451, 601)})
            EXPECT_EQ(LoadPictureScaled(path, target), DecodePicture(path, whole, target));
        EXPECT_EQ(LoadPicture(path), DecodePicture(path, whole, std::nullopt));

        // Cut at 60 percent: 6/10 of the size, well inside the entropy-coded data.
        const QByteArray cut = whole.left(whole.size() * 6 / 10);
        WriteBytes(path, cut);
        for (const auto& load : std::initializer_list<std::function<QImage()>>{
                 [&] {
                     return LoadPictureScaled(path, {90, 120});
                 },
                 [&] { return DecodePicture(path, cut, QSize(90, 120)); }}) {
            try {
                (void)load();
                ADD_FAILURE() << "a cut file loaded";
            } catch (const PictureError& e) {
                // Both paths must report the same decoder message for the cut file.
                EXPECT_EQ(e.Message, "Cannot load " + path +
                                         ": damaged JPEG picture (Premature end of JPEG file)");
            }
        }
    }
}

TEST_F(PictureIOTest, ExifOrientationTurnsThePictureUpright) {
    struct Case {
        int orientation;
        bool swapped;
        int markX, markY; // 0 = left/top, 1 = right/bottom: where the stored top-left ends up
    };
    // Orientations 5 to 8 swap width and height; markX and markY give the corner where the stored
    // top-left should land.
    const Case cases[] = {{1, false, 0, 0}, {2, false, 1, 0}, {3, false, 1, 1}, {4, false, 0, 1},
                          {5, true, 0, 0},  {6, true, 1, 0},  {7, true, 1, 1},  {8, true, 0, 1}};
    const QByteArray plain = EncodeJpeg(MakeImage(80, 40), 95);
    for (bool big : {true, false})
        for (const Case& c : cases) {
            // Orientation and byte order go into the file name, so no case reuses another's file.
            const QString path =
                WriteBytes(PathOf(QStringLiteral("o%1%2.jpg").arg(c.orientation).arg(big)),
                           WithExifOrientation(plain, c.orientation, big));
            const QSize upright = c.swapped ? QSize(40, 80) : QSize(80, 40);
            EXPECT_EQ(ReadPictureSize(path), upright) << c.orientation;
            const QImage full = LoadPicture(path);
            // Half size too, so the orientation is applied on the scaled path as well as on the
            // full one.
            const QImage half = LoadPictureScaled(path, upright / 2);
            ASSERT_EQ(full.size(), upright) << c.orientation;
            ASSERT_EQ(half.size(), upright / 2) << c.orientation;
            for (const QImage& image : {full, half}) {
                // One pixel in from the edge keeps the probe off the blurred border.
                const int x = c.markX ? image.width() - 2 : 1;
                const int y = c.markY ? image.height() - 2 : 1;
                EXPECT_TRUE(IsRed(image.pixel(x, y))) << "orientation " << c.orientation;
                // The point mirrored through the centre must not be red, so a picture merely left
                // as stored does not pass.
                EXPECT_FALSE(IsRed(image.pixel(image.width() - 1 - x, image.height() - 1 - y)));
            }
        }
}

TEST_F(PictureIOTest, SizeAndPictureAgreeWhenTheTagStandsFarIntoTheFile) {
    // Large APP2 segments and then the EXIF segment just before the picture data, so the tag lies
    // beyond the first part of the file that the size reader looks at.
    const QByteArray tagged = WithExifOrientation(EncodeJpeg(MakeImage(80, 40), 90), 6, true);
    // SOI is bytes 0 and 1, the marker 2 and 3, the length 4 and 5; the segment's full size is its
    // marker plus the length it states.
    const qsizetype exifLength = 2 + 2 + (quint8(tagged[4]) << 8 | quint8(tagged[5])) - 2;
    const QByteArray exif = tagged.mid(2, exifLength);
    QByteArray plain = tagged.left(2) + tagged.mid(2 + exifLength);
    QByteArray filler;
    // Six APP2 segments of about 60 KB each push the EXIF segment several hundred kilobytes into
    // the file.
    for (int i = 0; i < 6; ++i)
        filler += QByteArray("\xFF\xE2\xEA\x62", 4) + QByteArray(60000, 'i'); // 60000 + 2 long
    // The filler and EXIF are put just before the start-of-scan marker, after all the other header
    // segments.
    const qsizetype sos = plain.indexOf(QByteArray("\xFF\xDA", 2));
    ASSERT_GT(sos, 0);
    plain.insert(sos, filler + exif);
    const QString path = WriteBytes(PathOf("late.jpg"), plain);
    // 40 x 80 only if the size reader found the orientation-6 tag this far in.
    EXPECT_EQ(ReadPictureSize(path), QSize(40, 80));
    EXPECT_EQ(LoadPicture(path).size(), QSize(40, 80));
}

// Stray bytes between two segments: every viewer shows the picture, and so does the program; its
// header gives the size of the picture decoded, so the album lays it out (found by fuzzing).
TEST_F(PictureIOTest, StrayBytesBetweenSegmentsReadAsTheDecoderShowsThePicture) {
    QByteArray jpeg = EncodeJpeg(MakeImage(48, 32), 90);
    const qsizetype dht = jpeg.indexOf(QByteArray("\xFF\xC4", 2));
    ASSERT_GT(dht, 0);
    // 33 bytes that are not a marker, placed right before the Huffman table segment.
    jpeg.insert(dht, QByteArray(33, '\x7F'));
    const QString path = WriteBytes(PathOf("stray.jpg"), jpeg);
    EXPECT_EQ(ReadPictureSize(path), QSize(48, 32));
    EXPECT_EQ(LoadPicture(path).size(), QSize(48, 32));
    EXPECT_EQ(DecodeJpegStored(path, jpeg).Pixels.size(), QSize(48, 32));
}

TEST_F(PictureIOTest, BadFilesGiveAPictureErrorNamingTheFile) {
    const QByteArray jpeg = EncodeJpeg(MakeImage(64, 64), 90);
    const QByteArray bmp = ReadAll(WritePicture(PathOf("ok.bmp"), 16, 16));
    struct Case {
        const char* name;
        QByteArray bytes;
        // True for files whose header survives, so only the decodes must fail.
        bool headerReadable; // the size alone can still be read
    };
    const Case cases[] = {
        {"empty.jpg", {}, false},
        {"empty.bmp", {}, false},
        {"truncated.jpg", jpeg.left(jpeg.size() / 2), true},
        {"headeronly.jpg", jpeg.left(SofSizeField(jpeg) + 20), true},
        {"cut.jpg", jpeg.left(10), false},
        {"garbage.jpg", QByteArray(500, 'x'), false},
        {"garbage.bmp", QByteArray(500, 'x'), false},
        {"jpegbytes.bmp", jpeg, false},
        {"bmpbytes.jpg", bmp, false},
        {"truncated.bmp", bmp.left(60), true},
        {"picture.png", jpeg, false},
        {"noextension", jpeg, false},
    };
    for (const Case& c : cases) {
        const QString path = WriteBytes(PathOf(c.name), c.bytes);
        auto expectError = [&](auto&& load) {
            try {
                // Any outcome other than a PictureError counts as a failure.
                load();
                ADD_FAILURE() << c.name << " loaded";
            } catch (const PictureError& e) {
                EXPECT_TRUE(e.Message.contains(path)) << e.Message.toStdString();
            }
        };
        expectError([&] { (void)LoadPicture(path); });
        expectError([&] { (void)LoadPictureScaled(path, {8, 8}); });
        // Where the header can still be read, the size reader may return a size instead of
        // failing.
        if (!c.headerReadable)
            expectError([&] { (void)ReadPictureSize(path); });
    }
    const QString missing = PathOf("missing.jpg");
    EXPECT_THROW((void)LoadPicture(missing), PictureError);
    EXPECT_THROW((void)ReadPictureSize(missing), PictureError);
    // A path ending in a separator names a folder, not a file.
    EXPECT_THROW((void)LoadPicture(dir.path() + "/folder.jpg/"), PictureError);
}

// The pixel limit is on what is decoded: the size of a huge picture is read, its scaled decodes
// are made, and only a decode above the limit is refused.
TEST_F(PictureIOTest, PixelLimitHoldsForWhatIsDecoded) {
    // 16000 x 16000 = 256 megapixels; its 1/8 decode is 2000 x 2000.
    const QString huge = WriteBytes(PathOf("huge.jpg"), FlatGreyJpeg(16000, 16000));
    EXPECT_EQ(ReadPictureSize(huge), QSize(16000, 16000));
    const QImage scaled = LoadPictureScaled(huge, {300, 200});
    ASSERT_EQ(scaled.size(), QSize(300, 200));
    EXPECT_NEAR(qGray(scaled.pixel(150, 100)), 128, 2);
    // Just under the 1/8 decode of 2000 x 2000 the scaled load is still allowed.
    EXPECT_EQ(LoadPictureScaled(huge, {1999, 2000}).size(), QSize(1999, 2000));

    // 20000 x 20000 = 400 megapixels claimed by the header of a tiny file.
    QByteArray jpeg = EncodeJpeg(MakeImage(16, 16), 90);
    const qsizetype field = SofSizeField(jpeg);
    ASSERT_GT(field, 0);
    // The header now claims 20000 x 20000 while the data is still that of a 16 x 16 picture.
    qToBigEndian<quint16>(20000, jpeg.data() + field);
    qToBigEndian<quint16>(20000, jpeg.data() + field + 2);
    QByteArray bmp = ReadAll(WritePicture(PathOf("small.bmp"), 16, 16));
    // BMP info header: width at byte 18, height at 22; a negative height means rows stored
    // top-down.
    qToLittleEndian<qint32>(20000, bmp.data() + 18);
    qToLittleEndian<qint32>(-20000, bmp.data() + 22); // top-down rows
    const QString claimedJpeg = WriteBytes(PathOf("claimed.jpg"), jpeg);
    const QString claimedBmp = WriteBytes(PathOf("claimed.bmp"), bmp);
    // Both sizes are read from the header alone, even though decoding them is refused.
    EXPECT_EQ(ReadPictureSize(claimedJpeg), QSize(20000, 20000));
    EXPECT_EQ(ReadPictureSize(claimedBmp), QSize(20000, 20000));

    const auto whole = [](const QString& p) { (void)LoadPicture(p); };
    const auto small = [](const QString& p) { (void)LoadPictureScaled(p, {10, 10}); };
    const struct {
        QString path;
        std::function<void(const QString&)> load;
        const char* message;
    } refusals[] = {
        {huge, whole, "the picture is too large (16000 x 16000 pixels)"},
        {claimedJpeg, whole, "the picture is too large (20000 x 20000 pixels)"},
        {claimedJpeg, small, "damaged JPEG picture"}, // decoded at 1/8: the data is missing
        {claimedBmp, whole, "the picture is too large (20000 x 20000 pixels)"},
        {claimedBmp, small,
         "the picture is too large (20000 x 20000 pixels)"}, // BMPs have no scaled decode
    };
    for (const auto& r : refusals) {
        try {
            r.load(r.path);
            ADD_FAILURE() << r.path.toStdString() << " loaded";
        } catch (const PictureError& e) {
            // Starts-with, because a message may have more text after the reason.
            EXPECT_TRUE(e.Message.startsWith("Cannot load " + r.path + ": " + r.message))
                << e.Message.toStdString();
        }
    }
}

TEST_F(PictureIOTest, QualityZeroCountsAsOne) {
    const QImage image = MakeImage(120, 90);
    // Quality 0 is taken as 1 and 250 as 100, so the bytes encoded are identical.
    EXPECT_EQ(EncodeJpeg(image, 0), EncodeJpeg(image, 1));
    EXPECT_EQ(EncodeJpeg(image, 250), EncodeJpeg(image, 100));
    // Lower quality must actually give a smaller file, so the clamp is not hiding a quality that
    // is ignored.
    EXPECT_LT(EncodeJpeg(image, 1).size(), EncodeJpeg(image, 100).size());
    const QString path = PathOf("q0.jpg");
    // Saving at quality 0 must also give a loadable file.
    SaveJpeg(image, path, 0);
    EXPECT_EQ(LoadPicture(path).size(), QSize(120, 90));
    EXPECT_THROW((void)EncodeJpeg(QImage(), 50), PictureError);
}

TEST_F(PictureIOTest, CmykJpegLoads) {
    tjhandle encoder = tjInitCompress();
    // 16 x 8 pixels of four bytes each, all 255.
    QByteArray cmyk(16 * 8 * 4, char(255)); // inverted CMYK: no ink, white
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // The pitch of 64 is 16 pixels times 4 bytes; 4:4:4 at quality 95.
    ASSERT_EQ(tjCompress2(encoder, reinterpret_cast<const uchar*>(cmyk.constData()), 16, 64, 8,
                          TJPF_CMYK, &out, &size, TJSAMP_444, 95, 0),
              0);
    const QString path = WriteBytes(
        PathOf("cmyk.jpg"), QByteArray(reinterpret_cast<const char*>(out), qsizetype(size)));
    tjFree(out);
    tjDestroy(encoder);
    const QImage image = LoadPicture(path);
    ASSERT_EQ(image.size(), QSize(16, 8));
    // A white picture shows the CMYK data was converted with its inversion taken into account.
    EXPECT_GT(qGray(image.pixel(4, 4)), 240);
}

// Damaged files of every kind must end in a picture or a PictureError, never a crash.
TEST_F(PictureIOTest, MutatedFilesNeverCrash) {
    // The little-endian EXIF block is included so the orientation reader is exposed to damage too.
    const QByteArray jpeg = WithExifOrientation(EncodeJpeg(MakeImage(48, 32), 80), 6, false);
    const QByteArray bmp = ReadAll(WritePicture(PathOf("m.bmp"), 24, 16));
    // Fixed seed, so the same mutations are tried on every run.
    QRandomGenerator random(1234);
    for (const auto& [name, original] : {std::pair{"m.jpg", jpeg}, std::pair{"m.bmp", bmp}}) {
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes = original;
            // One to eight random bytes are overwritten, then every third round also truncates to
            // a random length, which can be zero.
            const int changes = 1 + int(random.bounded(8));
            for (int i = 0; i < changes; ++i)
                bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
            if (round % 3 == 0)
                bytes.truncate(random.bounded(int(bytes.size())));
            const QString path = WriteBytes(PathOf(name), bytes);
            // All three readers are tried on each file; a PictureError ends the round, and
            // anything else thrown or a crash fails the test.
            try {
                (void)ReadPictureSize(path);
                (void)LoadPictureScaled(path, {7, 5});
                (void)LoadPicture(path);
            } catch (const PictureError&) {
            }
        }
    }
}

} // namespace
