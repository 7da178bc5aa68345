#include "pictures/PictureIO.h"

#include "pictures/PictureFormats.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/TextLines.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

namespace {

// Enough for the headers of nearly every JPEG (EXIF with its preview, ICC profiles); a header
// that reaches further is read from the whole file. TurboJPEG reads a header up to the picture
// data, so when it succeeds every segment that may hold the orientation tag was in the part read.
constexpr qint64 FirstHeaderBytes = 64 * 1024;
constexpr qint64 HeaderBytes = 256 * 1024;

// Opens a picture file of a known kind that holds something.
void OpenPictureFile(QFile& file, const QString& path, PictureKind kind) {
    if (kind == PictureKind::Unknown)
        FailPicture(path, QStringLiteral("unknown picture extension"));
    if (!PathExists(path))
        FailPicture(path, QStringLiteral("file not found"));
    const QString why = OpenForReading(file, path);
    if (!why.isEmpty())
        FailPicture(path, QStringLiteral("cannot read the file (%1)").arg(why));
    if (file.peek(1).isEmpty())
        FailPicture(path, QStringLiteral("the file is empty"));
}

// Reads the file, or its first maxBytes bytes when maxBytes >= 0.
QByteArray ReadPictureFile(const QString& path, PictureKind kind, qint64 maxBytes = -1) {
    QFile file;
    OpenPictureFile(file, path, kind);
    return maxBytes >= 0 ? file.read(maxBytes) : file.readAll();
}

// A JPEG from device, upright, and scaled to exactly target when one is given. The decode is at
// the smallest scale that still covers the target (an empty target still decodes, at the
// smallest scale, to check the file).
QImage DecodeUprightJpeg(const QString& path, QIODevice& device, std::optional<QSize> target) {
    const QSize cover = !target ? QSize() : target->isEmpty() ? QSize(1, 1) : *target;
    JpegPicture picture = DecodeJpegStream(path, device, cover, true);
    if (target) {
        if (target->isEmpty())
            return {};
        const QSize stored =
            OrientationSwapsSides(picture.Orientation) ? target->transposed() : *target;
        if (picture.Image.size() != stored)
            picture.Image =
                picture.Image.scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return ApplyOrientation(picture.Image, picture.Orientation);
}

// Loads a picture file; a JPEG is read a block at a time as it is decoded.
QImage LoadPictureFile(const QString& path, std::optional<QSize> target) {
    const PictureKind kind = PictureKindOf(path);
    if (kind != PictureKind::Jpeg)
        return DecodePicture(path, ReadPictureFile(path, kind), target);
    QFile file;
    OpenPictureFile(file, path, kind);
    return DecodeUprightJpeg(path, file, target);
}

} // namespace

void FailPicture(const QString& path, const QString& why) {
    throw PictureError(QStringLiteral("Cannot load %1: %2").arg(DisplayPath(path), why));
}

void CheckPixelCount(const QString& path, qint64 width, qint64 height) {
    if (width * height > MaxPicturePixels)
        FailPicture(
            path,
            QStringLiteral("the picture is too large (%1 x %2 pixels)").arg(width).arg(height));
}

PictureKind PictureKindOf(const QString& path) {
    const QString ext = QFileInfo(path).suffix().toLower();
    if (ext == QLatin1String("jpg") || ext == QLatin1String("jpeg"))
        return PictureKind::Jpeg;
    if (ext == QLatin1String("bmp"))
        return PictureKind::Bmp;
    return PictureKind::Unknown;
}

QImage DecodePicture(const QString& path, const QByteArray& bytes, std::optional<QSize> target) {
    const PictureKind kind = PictureKindOf(path);
    if (kind == PictureKind::Unknown)
        FailPicture(path, QStringLiteral("unknown picture extension"));
    if (kind == PictureKind::Bmp) {
        const QImage image = DecodeBmp(path, bytes);
        return target ? image.scaled(*target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                      : image;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return DecodeUprightJpeg(path, buffer, target);
}

QImage LoadPicture(const QString& path) {
    return LoadPictureFile(path, std::nullopt);
}

QImage LoadPictureScaled(const QString& path, QSize target) {
    return LoadPictureFile(path, target);
}

qint64 DecodeWorkingBytes(const QString& path, QSize target) {
    const PictureKind kind = PictureKindOf(path);
    QFile file;
    if (kind == PictureKind::Unknown || !OpenForReading(file, path).isEmpty())
        return 0;
    const QByteArray header = file.read(HeaderBytes);
    const qint64 scaled = 2 * 4 * qint64(target.width()) * target.height(); // scaled, turned
    if (kind == PictureKind::Jpeg) // read a block at a time
        return JpegDecodeBytes(header, target) + scaled;
    const QSize size = ReadBmpHeaderSize(header).value_or(QSize());
    return file.size() + 4 * qint64(size.width()) * size.height() + scaled;
}

QSize ReadPictureSize(const QString& path) {
    // Most headers, EXIF block included, lie in the first 64 KB: opening an album of thousands
    // reads that much of each, more only where the segments before the picture data run longer.
    const PictureKind kind = PictureKindOf(path);
    for (const qint64 first : {FirstHeaderBytes, HeaderBytes}) {
        const QByteArray bytes = ReadPictureFile(path, kind, first);
        try {
            return PictureSizeOf(path, bytes);
        } catch (const PictureError&) {
            if (kind == PictureKind::Bmp || bytes.size() < first)
                throw;
        }
    }
    return PictureSizeOf(path, ReadPictureFile(path, kind));
}

QSize PictureSizeOf(const QString& path, const QByteArray& bytes) {
    const PictureKind kind = PictureKindOf(path);
    if (kind == PictureKind::Unknown)
        FailPicture(path, QStringLiteral("unknown picture extension"));
    if (kind == PictureKind::Bmp) {
        const std::optional<QSize> size = ReadBmpHeaderSize(bytes);
        if (!size)
            FailPicture(path, QStringLiteral("not a BMP picture"));
        return *size;
    }
    const QSize size = ReadJpegSize(path, bytes);
    return OrientationSwapsSides(ReadExifOrientation(bytes)) ? size.transposed() : size;
}

QByteArray EncodeJpeg(const QImage& image, int quality) {
    return EncodeJpegBytes(image, quality);
}

void SaveJpeg(const QImage& image, const QString& path, int quality) {
    WriteFileAtomic(path, EncodeJpeg(image, quality));
}

void SaveBmp24(const QImage& image, const QString& path) {
    WriteFileAtomic(path, EncodeBmp24(image));
}
