// Writes the seed corpora of the fuzz targets: one folder per target under the folder given on
// the command line, each holding small valid files of the kinds that target reads (and a few
// well-known variants), so the fuzzer starts from inputs that reach deep into the readers.

#include "album/AlbumFile.h"
#include "pictures/PictureFormats.h"
#include "platform/TextLines.h"
#include "themes/Settings.h"
#include "themes/Themes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtEndian>
#include <cstdio>
#include <turbojpeg.h>

namespace {

// Set once in main before any Seed call.
QString root;

// Writes root/target/name, creating the folder as needed. Any open or short-write failure ends the
// whole program with exit code 1.
void Seed(const char* target, const QString& name, const QByteArray& bytes) {
    const QString folder = root + QLatin1Char('/') + QLatin1String(target);
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        std::exit(1);
    }
}

// A blue picture with a red block in its top-left third (at least 1 × 1, so tiny sizes still get
// one) and a green block from the centre.
QImage Picture(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(90, 140, 200));
    QPainter p(&image);
    p.fillRect(0, 0, std::max(1, w / 3), std::max(1, h / 3), Qt::red);
    p.fillRect(w / 2, h / 2, w / 4 + 1, h / 4 + 1, Qt::green);
    return image;
}

// --- text files ---

void AlbumSeeds() {
    // A three-entry album on the Classic theme, with notes, written in several variants below.
    TAlbum album;
    album.Name = QStringLiteral("Holiday");
    album.ThemeName = QStringLiteral("Classic");
    album.CoverPath = QStringLiteral("Themes\\Classic\\Cover.jpg");
    album.LeftPath = QStringLiteral("Themes\\Classic\\Left.jpg");
    album.RightPath = QStringLiteral("Themes\\Classic\\Right.jpg");
    album.BackPath = QStringLiteral("Themes\\Classic\\Back.jpg");
    album.Orientation = 1;
    for (int i = 0; i < 3; ++i) {
        TFoto foto;
        foto.FileName = QStringLiteral("/home/user/Pictures/%1.jpg").arg(i);
        foto.Note = QStringLiteral("note %1").arg(i);
        album.Fotos << foto;
    }
    album.Count = 3;
    album.IndexPages = 1;
    Seed("album", "three.kpa", AlbumFileBytes(album));
    // Same album with CRLF replaced by LF line ends.
    QByteArray lf = AlbumFileBytes(album);
    lf.replace("\r\n", "\n");
    Seed("album", "three-lf.kpa", lf);
    album.Orientation = 2;
    // Count is 0 while Fotos still holds three entries.
    album.Count = 0;
    Seed("album", "empty-horizontal.kpa", AlbumFileBytes(album));
    album.Count = 3;
    // The cover path climbs out of the program folder with "..\\".
    album.CoverPath = QStringLiteral("..\\..\\outside.jpg");
    album.Fotos[1].Note = QString(300, QChar(0x00e9)); // two-byte characters past the cut
    Seed("album", "odd-theme.kpa", AlbumFileBytes(album));
}

void SettingsSeeds() {
    // Raw settings texts: two with CRLF line ends, and one with LF and no final line end.
    Seed("settings", "installed.ini",
         "2\r\n0\r\n5\r\n-\r\n1205x1795 - 10x15\r\n1500x2102 - 13x18\r\n");
    Seed("settings", "kept-lines.ini", "1\r\n1\r\n12\r\nkept\r\n-\r\n100x150 - 0x1\r\n");
    Seed("settings", "interval-dash.ini", "0\n0\n-\n-\n6667x10000 - 56x84");
}

void ThemeSeeds() {
    // Six Themes\\name paths, turned into lines by BlockLines.
    const auto block = [](const QString& name) {
        TThemes t{name,
                  QStringLiteral("Themes\\") + name + QStringLiteral("\\Cover.jpg"),
                  QStringLiteral("Themes\\") + name + QStringLiteral("\\Left.jpg"),
                  QStringLiteral("Themes\\") + name + QStringLiteral("\\Right.jpg"),
                  QStringLiteral("Themes\\") + name + QStringLiteral("\\Back.jpg"),
                  QStringLiteral("Themes\\") + name + QStringLiteral("\\Preview.jpg")};
        return BlockLines(t);
    };
    // Prefixes a 2-byte little-endian count. For example, 2 becomes the bytes 02 00.
    const auto withCount = [](int count, const QByteArray& file) {
        QByteArray bytes(2, '\0');
        qToLittleEndian<qint16>(qint16(count), bytes.data());
        return bytes + file;
    };
    const QByteArray two =
        JoinLineBytes(block(QStringLiteral("Classic")) + block(QStringLiteral("Sea")));
    Seed("themes", "two.ini", withCount(2, two));
    // The count says 1 while two blocks follow, so the reader meets data past its count.
    Seed("themes", "one-of-two.ini", withCount(1, two));
    Seed("themes", "theme.ini", withCount(1, JoinLineBytes(block(QStringLiteral("Wood")))));
}

void LayoutSeeds() {
    // Raw layout files, kept exactly as written.
    Seed("layout", "Main.ini",
         "379\r\n592\r\n60\r\n95\r\n60\r\n140\r\n60\r\n185\r\n60\r\n230\r\n60\r\n275\r\n60\r\n"
         "320\r\n10\r\n540\r\n10\r\n565\r\n");
    Seed("layout", "Wizard.ini",
         "316\r\n20\r\n316\r\n420\r\n316\r\n340\r\n60\r\n250\r\n60\r\n20\r\n200\r\n200\r\n80\r\n"
         "60\r\n80\r\n280\r\n");
}

// --- JPEG ---

QByteArray Compress(const QImage& image, int subsampling, int flags) {
    // A fresh turbojpeg handle per call, destroyed before returning. If compression fails, the
    // result stays empty and an empty seed is written.
    tjhandle handle = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // Format_RGB32 stores each pixel as a 32-bit 0xffRRGGBB word. In memory that is B, G, R, X on
    // little-endian machines and X, R, G, B on big-endian ones, which these pixel formats name.
    const int format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
    QByteArray bytes;
    // The row pitch comes from bytesPerLine, and the quality is fixed at 85.
    if (tjCompress2(handle, image.constBits(), image.width(), int(image.bytesPerLine()),
                    image.height(), format, &out, &size, subsampling, 85, flags) == 0)
        bytes = QByteArray(reinterpret_cast<const char*>(out), qsizetype(size));
    tjFree(out);
    tjDestroy(handle);
    return bytes;
}

// An APP1 "Exif" segment holding only the orientation tag, placed after the start marker.
QByteArray WithOrientation(const QByteArray& jpeg, int orientation, bool bigEndian) {
    // The TIFF header: byte-order mark, the number 42, then offset 8 to the first IFD, which
    // follows straight after.
    QByteArray tiff =
        bigEndian ? QByteArray("MM\0\x2a\0\0\0\x08", 8) : QByteArray("II\x2a\0\x08\0\0\0", 8);
    const auto u16 = [&](quint16 v) {
        char b[2];
        bigEndian ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        tiff.append(b, 2);
    };
    const auto u32 = [&](quint32 v) {
        char b[4];
        bigEndian ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        tiff.append(b, 4);
    };
    u16(1);      // entries
    u16(0x0112); // orientation
    u16(3);      // SHORT
    u32(1);
    // A SHORT value fills the first two bytes of the 4-byte value field, and u16(0) pads the rest.
    u16(quint16(orientation));
    u16(0);
    u32(0); // no next IFD
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xff\xe1", 2);
    char length[2];
    // The length counts its own two bytes plus the body, not the marker. Here: TIFF 8 + 2 + 12 + 4
    // = 26, body 32, length 34.
    qToBigEndian(quint16(body.size() + 2), length);
    segment.append(length, 2);
    segment += body;
    // Inserted right after the 2-byte start-of-image marker, before every segment the encoder
    // wrote.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

void JpegSeeds() {
    const QImage wide = Picture(33, 17);
    // 33 × 17 is not a multiple of the 16 × 16 blocks of 4:2:0, so edge blocks are partial.
    Seed("jpeg", "420.jpg", Compress(wide, TJSAMP_420, 0));
    Seed("jpeg", "444.jpg", Compress(Picture(16, 16), TJSAMP_444, 0));
    Seed("jpeg", "422.jpg", Compress(Picture(24, 9), TJSAMP_422, 0));
    Seed("jpeg", "gray.jpg", Compress(Picture(19, 23), TJSAMP_GRAY, 0));
    Seed("jpeg", "progressive.jpg", Compress(wide, TJSAMP_420, TJFLAG_PROGRESSIVE));
    // Orientations 6, 3 and 8, in both byte orders.
    Seed("jpeg", "exif6-be.jpg", WithOrientation(Compress(wide, TJSAMP_420, 0), 6, true));
    Seed("jpeg", "exif3-le.jpg", WithOrientation(Compress(wide, TJSAMP_420, 0), 3, false));
    Seed("jpeg", "exif8-big.jpg",
         WithOrientation(Compress(Picture(80, 50), TJSAMP_420, 0), 8, true));
    // Files made to cost: a progressive header claiming 65500 x 65500 pixels, a picture of more
    // scans than the decoders take, and stray bytes between two segments.
    const QByteArray progressive = Compress(wide, TJSAMP_420, TJFLAG_PROGRESSIVE);
    QByteArray claiming = progressive;
    // Finds the progressive frame header. Height sits 5 bytes after the marker and width 7 bytes
    // after, past the marker, length and precision.
    const qsizetype sof = claiming.indexOf(QByteArray("\xFF\xC2", 2));
    qToBigEndian<quint16>(65500, claiming.data() + sof + 5);
    qToBigEndian<quint16>(65500, claiming.data() + sof + 7);
    Seed("jpeg", "claims-65500.jpg", claiming);
    // The last scan runs from its marker up to the end-of-image marker. The file keeps it and adds
    // 1500 more copies before the end marker.
    const qsizetype last = progressive.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const qsizetype end = progressive.lastIndexOf(QByteArray("\xFF\xD9", 2));
    Seed("jpeg", "1500-scans.jpg",
         progressive.left(end) + progressive.mid(last, end - last).repeated(1500) +
             progressive.mid(end));
    QByteArray stray = Compress(wide, TJSAMP_420, 0);
    // Puts 33 bytes of 0x7F just before the first Huffman table marker.
    stray.insert(stray.indexOf(QByteArray("\xFF\xC4", 2)), QByteArray(33, '\x7F'));
    Seed("jpeg", "stray-bytes.jpg", stray);
    // A PNG named .jpg, and a file with nothing in it.
    QByteArray png;
    // Qt writes the PNG into memory through a QBuffer.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    wide.save(&buffer, "png");
    Seed("jpeg", "png-named.jpg", png);
    Seed("jpeg", "empty.jpg", QByteArray());
}

// --- BMP ---

void Put16(QByteArray& b, int at, quint16 v) {
    // Overwrites bytes in place, little-endian; the array must already be long enough.
    qToLittleEndian(v, b.data() + at);
}
void Put32(QByteArray& b, int at, quint32 v) {
    qToLittleEndian(v, b.data() + at);
}

// A BMP with a 40-byte info header; pixel rows and palette given as they stand in the file.
QByteArray Bmp(int w, int h, int bits, int compression, const QByteArray& palette,
               const QByteArray& pixels, int colours = 0) {
    // A 14-byte file header followed by the 40-byte info header.
    const int headers = 14 + 40;
    QByteArray b(headers, '\0');
    b[0] = 'B';
    b[1] = 'M';
    // Offset 2 holds the total file size; offset 10 holds where the pixels start, past the
    // palette.
    Put32(b, 2, quint32(headers + palette.size() + pixels.size()));
    Put32(b, 10, quint32(headers + palette.size()));
    Put32(b, 14, 40);
    Put32(b, 18, quint32(w));
    Put32(b, 22, quint32(h));
    Put16(b, 26, 1);
    Put16(b, 28, quint16(bits));
    Put32(b, 30, quint32(compression));
    // Offset 34 holds the pixel byte count; offset 46 holds the colours used, with 0 as the
    // default.
    Put32(b, 34, quint32(pixels.size()));
    Put32(b, 46, quint32(colours));
    return b + palette + pixels;
}

// Encodes with Qt's own BMP writer.
QByteArray QtBmp(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

void BmpSeeds() {
    const QImage picture = Picture(13, 7);
    // Width 13 gives 39 bytes per 24-bit row, which BMP pads to 40.
    Seed("bmp", "24bit.bmp", EncodeBmp24(picture));
    Seed("bmp", "8bit-palette.bmp", QtBmp(picture.convertToFormat(QImage::Format_Indexed8)));
    Seed("bmp", "1bit.bmp", QtBmp(picture.convertToFormat(QImage::Format_Mono)));
    Seed("bmp", "32bit.bmp", QtBmp(picture.convertToFormat(QImage::Format_ARGB32)));

    QByteArray grey;
    // Four palette entries, each B, G, R, 0, with grey levels 0, 80, 160 and 240.
    for (int i = 0; i < 4; ++i)
        grey += QByteArray(3, char(i * 80)) + QByteArray(1, '\0');
    // RLE8 4 x 2: a run of 4, end of line, two runs, end of picture.
    const QByteArray rle("\x04\x01\x00\x00\x02\x02\x02\x03\x00\x01", 10);
    Seed("bmp", "rle8.bmp", Bmp(4, 2, 8, 1, grey, rle, 4));
    // Headers an album may meet in place of a picture: a negative width, nothing at all.
    Seed("bmp", "negative-width.bmp", Bmp(-30, 2, 8, 1, grey, rle, 4));
    Seed("bmp", "empty.bmp", QByteArray());
    // 4-bit, top-down rows (negative height).
    const QByteArray rows4("\x01\x23\x00\x00\x32\x10\x00\x00", 8);
    // A negative height stores rows top-down. Four 4-bit pixels fill 2 bytes, padded to 4 per row.
    Seed("bmp", "4bit-top-down.bmp", Bmp(4, -2, 4, 0, grey, rows4, 4));
    // 16-bit with 5-6-5 bit fields after the header.
    QByteArray masks(12, '\0');
    // The masks go in the palette slot, so the pixel offset counts their 12 bytes. The 2 × 2
    // pixels use 2 bytes each, 4 per row, 8 in total.
    Put32(masks, 0, 0xF800);
    Put32(masks, 4, 0x07E0);
    Put32(masks, 8, 0x001F);
    Seed("bmp", "16bit-fields.bmp",
         Bmp(2, 2, 16, 3, masks, QByteArray("\x1f\x00\xe0\x07\x00\xf8\xff\xff", 8)));
    // The old OS/2 header: 12 bytes, 16-bit sizes, 24-bit pixels.
    QByteArray core(14 + 12, '\0');
    core[0] = 'B';
    core[1] = 'M';
    // Pixels start at 26 = 14 + 12. Each row of two 24-bit pixels is 6 bytes, padded to 8.
    Put32(core, 10, 26);
    Put32(core, 14, 12);
    Put16(core, 18, 2);
    Put16(core, 20, 2);
    Put16(core, 22, 1);
    Put16(core, 24, 24);
    core += QByteArray("\x10\x20\x30\x40\x50\x60\x00\x00\x70\x80\x90\xa0\xb0\xc0\x00\x00", 16);
    // The file size is written only after the pixels are appended.
    Put32(core, 2, quint32(core.size()));
    Seed("bmp", "os2-core.bmp", core);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    // Read from the command line in the local 8-bit encoding; every Seed writes beneath it.
    root = QString::fromLocal8Bit(argv[1]);
    AlbumSeeds();
    SettingsSeeds();
    ThemeSeeds();
    LayoutSeeds();
    JpegSeeds();
    BmpSeeds();
    return 0;
}
