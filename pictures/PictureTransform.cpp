#include "pictures/PictureTransform.h"

#include "pictures/ExifRewrite.h"
#include "pictures/JpegDcImage.h"
#include "pictures/JpegMarkers.h"
#include "pictures/PictureFormats.h"
#include "pictures/PictureIO.h"
#include "pictures/PixelTurns.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/TextLines.h"

#include <QFile>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <turbojpeg.h>

namespace {

constexpr int JpegQuality = 100;

bool SwapsSides(PictureTransform t) {
    return t == PictureTransform::Rotate90CW || t == PictureTransform::Rotate90CCW;
}

QByteArray ReadFileBytes(const QString& path) {
    QFile file;
    const QString why = OpenForReading(file, path);
    if (!why.isEmpty())
        throw PictureError(QStringLiteral("Cannot load %1: %2").arg(DisplayPath(path), why));
    return file.readAll();
}

// The thumbnail for pixels already transformed (BMP and re-encoded JPEG).
QImage ScaledThumbnail(const QImage& pixels, const ThumbnailSizeFor& sizeFor) {
    const QSize size = sizeFor ? sizeFor(pixels.size()) : QSize();
    if (size.isEmpty())
        return {};
    return pixels.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// TurboJPEG's output buffer, freed with tjFree.
struct TjBuffer {
    unsigned char* Data = nullptr;
    unsigned long Size = 0;
    TjBuffer() = default;
    TjBuffer(const TjBuffer&) = delete;
    TjBuffer& operator=(const TjBuffer&) = delete;
    ~TjBuffer() { tjFree(Data); }
};

// Moves the JPEG's coefficients by op with every marker copied. False when the picture's size
// does not allow a perfect transform (or TurboJPEG cannot read it).
// With dc, the DC coefficients are collected on the way.
bool TransformLossless(const QByteArray& jpeg, TJXOP op, TjBuffer& out, DcPlanes* dc) {
    tjhandle handle = tjInitTransform();
    if (handle == nullptr)
        return false;
    tjtransform xform{};
    xform.op = op;
    xform.options = TJXOPT_PERFECT;
    if (dc != nullptr) {
        xform.customFilter = CollectDc;
        xform.data = dc;
    }
    const int rc =
        tjTransform(handle, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                    static_cast<unsigned long>(jpeg.size()), 1, &out.Data, &out.Size, &xform, 0);
    tjDestroy(handle);
    return rc == 0 && out.Data != nullptr;
}

// The chroma sampling that keeps the source's detail after op: a quarter turn exchanges the
// horizontal and vertical factors, as a lossless turn does. A sampling without a name keeps all.
JpegSampling SamplingAfter(JpegSampling sampling, TJXOP op) {
    if (sampling < 0)
        return TJSAMP_444;
    if (!SwapsSides(op))
        return sampling;
    switch (sampling) {
    case TJSAMP_422:
        return TJSAMP_440;
    case TJSAMP_440:
        return TJSAMP_422;
    case TJSAMP_411:
        return TJSAMP_420; // 1 x 4 has no encoder here; 2 x 2 keeps as many chroma samples
    default:
        return sampling;
    }
}

// Decodes, moves the pixels by op and encodes at the program's quality with the source's chroma
// sampling and inks; every metadata segment of the original goes back in, described anew.
// rgb (may be null) receives the moved pixels as colours.
QByteArray ReencodeJpegBytes(const QString& path, const QByteArray& original, TJXOP op,
                             const PreviewTurner& turnPreview, QImage* rgb) {
    const StoredJpeg stored = DecodeJpegStored(path, original);
    QImage pixels = MovePixels(stored.Pixels, op);
    const QByteArray encoded =
        EncodeJpegBytes(pixels, JpegQuality, SamplingAfter(stored.Sampling, op), stored.Cmyk);
    if (rgb != nullptr)
        *rgb = stored.Cmyk ? CmykToRgb(pixels) : pixels;
    return DescribeTurnedPixels(WithHeaderSegmentsOf(original, encoded, SwapsSides(op)),
                                pixels.size(), SwapsSides(op), turnPreview);
}

// The EXIF preview, a small JPEG stored as the picture is, moved by the same op: losslessly when
// it can be, otherwise encoded again, at lower qualities when the block has no room for it.
PreviewTurner PreviewTurnerFor(TJXOP op) {
    return [op](const QByteArray& preview, qsizetype room) -> QByteArray {
        TjBuffer turned;
        if (TransformLossless(preview, op, turned, nullptr) && qsizetype(turned.Size) <= room)
            return QByteArray(reinterpret_cast<const char*>(turned.Data),
                              static_cast<qsizetype>(turned.Size));
        try {
            const StoredJpeg stored = DecodeJpegStored(QStringLiteral("EXIF preview"), preview);
            const QImage pixels = MovePixels(stored.Pixels, op);
            for (const int quality : {JpegQuality, 90, 75}) {
                const QByteArray bytes = WithHeaderSegmentsOf(
                    preview,
                    EncodeJpegBytes(pixels, quality, SamplingAfter(stored.Sampling, op),
                                    stored.Cmyk),
                    SwapsSides(op));
                if (bytes.size() <= room)
                    return bytes;
            }
        } catch (const KrelError&) {
        }
        return {}; // left out
    };
}

TransformedFile ReencodeJpeg(const QString& path, const QByteArray& original, int orientation,
                             PictureTransform t, const ThumbnailSizeFor& sizeFor) {
    const TJXOP op = UprightThenTransformed(t, orientation);
    QImage pixels;
    WriteFileAtomic(path, ReencodeJpegBytes(path, original, op, PreviewTurnerFor(op), &pixels));
    return {pixels.size(), false, ScaledThumbnail(pixels, sizeFor)};
}

// The thumbnail of the transformed picture, from the original's bytes: decoded at the smallest
// scale that covers it, turned upright and transformed as the file is. Null when it cannot be
// decoded (the caller then reads the rewritten file, which reports why).
QImage ThumbnailFromOriginal(const QString& path, const QByteArray& original, int orientation,
                             PictureTransform t, QSize size) {
    const QSize stored =
        SwapsSides(t) != OrientationSwapsSides(orientation) ? size.transposed() : size;
    try {
        QImage image = DecodeJpeg(path, original, stored);
        if (image.size() != stored)
            image = image.scaled(stored, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        return TransformImage(ApplyOrientation(image, orientation), t);
    } catch (const KrelError&) {
        return {};
    }
}

// Whether the DC picture of a frame, turned by op, is large enough for a thumbnail of thumbSize.
bool DcImageCovers(const std::optional<JpegFrame>& frame, TJXOP op, QSize thumbSize) {
    if (!frame || !CanMakeDcImage(*frame))
        return false;
    const QSize stored((frame->Size.width() + 7) / 8, (frame->Size.height() + 7) / 8);
    const QSize dc = SwapsSides(op) ? stored.transposed() : stored;
    return dc.width() >= thumbSize.width() && dc.height() >= thumbSize.height();
}

TransformedFile TransformJpegFile(const QString& path, PictureTransform t,
                                  const ThumbnailSizeFor& sizeFor) {
    const QByteArray original = ReadFileBytes(path);
    const int orientation = ReadExifOrientation(original);
    const TJXOP op = UprightThenTransformed(t, orientation);
    QSize stored;
    try {
        stored = ReadJpegSize(path, original);
    } catch (const PictureError&) {
        return ReencodeJpeg(path, original, orientation, t, sizeFor); // the loader's message
    }
    // Moving the coefficients of a picture the program would not decode costs as much memory.
    CheckPixelCount(path, stored.width(), stored.height());
    CheckJpegWork(path, original, true);
    const QSize size = SwapsSides(op) ? stored.transposed() : stored;
    const QSize thumbSize = sizeFor ? sizeFor(size) : QSize();
    // A large picture's thumbnail comes from the DC coefficients the transform moves anyway; a
    // small one's is decoded on a worker while the coefficients are moved.
    const bool fromDc =
        !thumbSize.isEmpty() && DcImageCovers(ReadJpegFrame(original), op, thumbSize);
    QFuture<QImage> decoded;
    if (!thumbSize.isEmpty() && !fromDc)
        decoded =
            QtConcurrent::run(ThumbnailFromOriginal, path, original, orientation, t, thumbSize);
    DcPlanes dc;
    TjBuffer turned;
    if (!TransformLossless(original, op, turned, fromDc ? &dc : nullptr)) {
        decoded.waitForFinished();
        return ReencodeJpeg(path, original, orientation, t, sizeFor);
    }
    const QByteArray bytes =
        DescribeTurnedPixels(QByteArray::fromRawData(reinterpret_cast<const char*>(turned.Data),
                                                     static_cast<qsizetype>(turned.Size)),
                             size, SwapsSides(op), PreviewTurnerFor(op));
    WriteFileAtomic(path, bytes);
    if (thumbSize.isEmpty())
        return {size, true, QImage()};
    QImage image;
    if (fromDc) {
        const std::optional<JpegFrame> frame = ReadJpegFrame(bytes);
        image = frame ? DcImage(*frame, dc) : QImage();
        if (!image.isNull())
            image = image.scaled(thumbSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        image = decoded.result();
    }
    if (image.isNull())
        image = LoadPictureScaled(path, thumbSize);
    return {size, true, std::move(image)};
}

} // namespace

TransformedFile TransformPictureFile(const QString& path, PictureTransform transform,
                                     const ThumbnailSizeFor& thumbnailSize) {
    switch (PictureKindOf(path)) {
    case PictureKind::Jpeg:
        return TransformJpegFile(path, transform, thumbnailSize);
    case PictureKind::Bmp: {
        const QImage pixels = TransformImage(LoadPicture(path), transform);
        SaveBmp24(pixels, path);
        return {pixels.size(), false, ScaledThumbnail(pixels, thumbnailSize)};
    }
    case PictureKind::Unknown:
        break;
    }
    (void)LoadPicture(path); // throws the loader's message for an unknown kind
    throw PictureError(
        QStringLiteral("Cannot load %1: unknown picture extension").arg(DisplayPath(path)));
}
