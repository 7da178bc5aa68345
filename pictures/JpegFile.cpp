#include "pictures/PictureFormats.h"

#include "pictures/JpegMarkers.h"
#include "platform/Errors.h"

#include <QtEndian>
#include <algorithm>
#include <memory>
#include <turbojpeg.h>

namespace {

// QImage::Format_RGB32 holds 0xffRRGGBB words: B, G, R, X in memory on little-endian machines.
constexpr int RGB32Pixels = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? TJPF_BGRX : TJPF_XRGB;
static_assert(Sampling420 == TJSAMP_420);

struct TjDestroyer {
    void operator()(void* handle) const { tjDestroy(handle); }
};
using TjHandle = std::unique_ptr<void, TjDestroyer>;

QString ErrorText(tjhandle handle) {
    return QString::fromLocal8Bit(tjGetErrorStr2(handle));
}

TjHandle NewDecoder(const QString& path) {
    TjHandle handle(tjInitDecompress());
    if (!handle)
        FailPicture(path,
                    QStringLiteral("cannot start the JPEG decoder: %1").arg(ErrorText(nullptr)));
    return handle;
}

struct JpegHeader {
    int Width = 0;
    int Height = 0;
    int Subsampling = 0;
    int Colorspace = 0;
    [[nodiscard]] bool Cmyk() const { return Colorspace == TJCS_CMYK || Colorspace == TJCS_YCCK; }
};

// Whether TurboJPEG's failure is damage: an error, or a warning that data is missing. Other
// warnings (stray bytes between segments) still give the whole picture, as the decoder shows it.
bool IsDamage(tjhandle handle) {
    return tjGetErrorCode(handle) == TJERR_FATAL || MeansMissingData(ErrorText(handle));
}

JpegHeader ReadHeader(tjhandle handle, const QString& path, const QByteArray& bytes) {
    JpegHeader h;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const bool failed =
        bytes.isEmpty() ||
        tjDecompressHeader3(handle, data, static_cast<unsigned long>(bytes.size()), &h.Width,
                            &h.Height, &h.Subsampling, &h.Colorspace) != 0;
    // A warning that left the header whole is no damage; one that left no size is.
    if (failed && (bytes.isEmpty() || IsDamage(handle) || h.Width <= 0 || h.Height <= 0))
        FailJpeg(path, bytes.startsWith("\xff\xd8"), ErrorText(handle));
    if (h.Width <= 0 || h.Height <= 0)
        FailPicture(path, QStringLiteral("the JPEG header gives no size"));
    return h;
}

// Decodes into Format_RGB32 at scale: colours, or the four inks of a CMYK picture as stored.
QImage DecodeWords(tjhandle handle, const QString& path, const QByteArray& bytes,
                   const JpegHeader& h, tjscalingfactor scale) {
    const int width = TJSCALED(h.Width, scale);
    const int height = TJSCALED(h.Height, scale);
    // The limit is on what is decoded: a huge picture still gives its small scaled decodes.
    CheckPixelCount(path, width, height);
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        FailPicture(path,
                    QStringLiteral("not enough memory for %1 x %2 pixels").arg(width).arg(height));
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    if (tjDecompress2(handle, data, static_cast<unsigned long>(bytes.size()), image.bits(), width,
                      static_cast<int>(image.bytesPerLine()), height,
                      h.Cmyk() ? TJPF_CMYK : RGB32Pixels, 0) != 0 &&
        IsDamage(handle))
        FailJpeg(path, true, ErrorText(handle));
    return image;
}

// Whether the frame header is a progressive one (SOF2, SOF6, SOF10, SOF14): such a JPEG is decoded
// from coefficients of the whole picture kept in memory, whatever the output's scale.
bool IsProgressive(const QByteArray& bytes) {
    bool progressive = false;
    ForEachSegment(bytes, [&](const JpegSegment& s) {
        if (!IsFrameMarker(s.Marker))
            return false;
        progressive = (s.Marker & 0x03) == 0x02;
        return true;
    });
    return progressive;
}

// Coefficient planes of a picture, counted in full-size planes: the luma and two chroma planes
// that its sampling shrinks, or four full inks.
double CoefficientPlanes(const JpegHeader& h) {
    if (h.Cmyk())
        return 4;
    switch (h.Subsampling) {
    case TJSAMP_GRAY:
        return 1;
    case TJSAMP_444:
        return 3;
    case TJSAMP_422:
    case TJSAMP_440:
        return 2;
    default: // 4:2:0, 4:1:1
        return 1.5;
    }
}

// CheckJpegWork with the header already read.
void CheckJpegWork(const QString& path, const QByteArray& bytes, const JpegHeader& h,
                   bool wholeCoefficients) {
    // Entropy-coded data stuffs every 0xFF byte, so a start-of-scan pair is always a marker.
    int scans = 0;
    for (qsizetype at = bytes.indexOf("\xFF\xDA"); at >= 0; at = bytes.indexOf("\xFF\xDA", at + 2))
        if (++scans > MaxJpegScans)
            FailTooComplex(path);
    if ((wholeCoefficients || IsProgressive(bytes)) &&
        sizeof(short) * CoefficientPlanes(h) * h.Width * h.Height > double(MaxJpegWorkingBytes))
        FailTooComplex(path);
}

} // namespace

void FailTooComplex(const QString& path) {
    FailPicture(path, QStringLiteral("the picture is too complex"));
}

void CheckJpegWork(const QString& path, const QByteArray& bytes, bool wholeCoefficients) {
    const TjHandle handle = NewDecoder(path);
    CheckJpegWork(path, bytes, ReadHeader(handle.get(), path, bytes), wholeCoefficients);
}

void FailJpeg(const QString& path, bool startsAsJpeg, const QString& why) {
    FailPicture(path,
                QStringLiteral("%1 (%2)").arg(startsAsJpeg ? QStringLiteral("damaged JPEG picture")
                                                           : QStringLiteral("not a JPEG picture"),
                                              why));
}

bool MeansMissingData(const QString& warning) {
    return warning.contains(QLatin1String("remature end"), Qt::CaseInsensitive);
}

JpegScale ChooseJpegScale(int width, int height, QSize cover) {
    JpegScale best;
    if (cover.isEmpty())
        return best;
    int count = 0;
    const tjscalingfactor* factors = tjGetScalingFactors(&count);
    qint64 bestArea = qint64(width) * height;
    for (int i = 0; factors && i < count; ++i) {
        const tjscalingfactor f = factors[i];
        if (f.num > f.denom)
            continue;
        const int w = TJSCALED(width, f);
        const int h = TJSCALED(height, f);
        if (w >= cover.width() && h >= cover.height() && qint64(w) * h < bestArea) {
            best = {f.num, f.denom};
            bestArea = qint64(w) * h;
        }
    }
    return best;
}

qint64 JpegDecodeBytes(const QByteArray& bytes, QSize cover) {
    const TjHandle handle(tjInitDecompress());
    JpegHeader h;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    if (!handle || bytes.isEmpty() ||
        (tjDecompressHeader3(handle.get(), data, static_cast<unsigned long>(bytes.size()), &h.Width,
                             &h.Height, &h.Subsampling, &h.Colorspace) != 0 &&
         IsDamage(handle.get())))
        return 0;
    const JpegScale chosen = ChooseJpegScale(h.Width, h.Height, cover);
    const tjscalingfactor scale{chosen.Num, chosen.Denom};
    const qint64 pixels = 4LL * TJSCALED(h.Width, scale) * TJSCALED(h.Height, scale);
    if (!IsProgressive(bytes))
        return pixels;
    const qint64 coefficient = sizeof(short);
    return pixels + static_cast<qint64>(coefficient * CoefficientPlanes(h) * h.Width * h.Height);
}

// Adobe writes CMYK inverted; libjpeg hands it over as stored.
QImage CmykToRgb(QImage image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const auto* cmyk = reinterpret_cast<const uchar*>(line);
        for (int x = 0; x < image.width(); ++x) {
            const uchar* p = cmyk + 4 * x;
            const int k = p[3];
            line[x] = qRgb(k * p[0] / 255, k * p[1] / 255, k * p[2] / 255);
        }
    }
    return image;
}

QSize ReadJpegSize(const QString& path, const QByteArray& bytes) {
    const TjHandle handle = NewDecoder(path);
    const JpegHeader h = ReadHeader(handle.get(), path, bytes);
    return {h.Width, h.Height};
}

StoredJpeg DecodeJpegStored(const QString& path, const QByteArray& bytes) {
    const TjHandle handle = NewDecoder(path);
    const JpegHeader h = ReadHeader(handle.get(), path, bytes);
    CheckJpegWork(path, bytes, h, false);
    return {DecodeWords(handle.get(), path, bytes, h, {1, 1}), h.Cmyk(), h.Subsampling};
}

QByteArray EncodeJpegBytes(const QImage& image, int quality, JpegSampling sampling, bool cmyk) {
    if (image.isNull())
        throw PictureError(QStringLiteral("Cannot encode an empty picture as JPEG"));
    const bool direct =
        image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32;
    const QImage source = direct ? image : image.convertToFormat(QImage::Format_RGB32);
    const TjHandle handle(tjInitCompress());
    if (!handle)
        throw PictureError(
            QStringLiteral("Cannot start the JPEG encoder: %1").arg(ErrorText(nullptr)));
    if (sampling < TJSAMP_444 || sampling >= TJ_NUMSAMP || (cmyk && sampling == TJSAMP_GRAY))
        sampling = TJSAMP_444;
    unsigned long capacity = tjBufSize(source.width(), source.height(), sampling);
    // TurboJPEG's bound counts three components; inks have four.
    if (cmyk && capacity != static_cast<unsigned long>(-1))
        capacity += capacity / 3;
    if (capacity == static_cast<unsigned long>(-1) ||
        capacity > static_cast<unsigned long>(std::numeric_limits<int>::max()))
        throw PictureError(QStringLiteral("Cannot encode a %1 x %2 picture as JPEG")
                               .arg(source.width())
                               .arg(source.height()));
    QByteArray out(static_cast<qsizetype>(capacity), Qt::Uninitialized);
    auto* buffer = reinterpret_cast<unsigned char*>(out.data());
    unsigned long size = capacity;
    if (tjCompress2(handle.get(), source.constBits(), source.width(),
                    static_cast<int>(source.bytesPerLine()), source.height(),
                    cmyk ? TJPF_CMYK : RGB32Pixels, &buffer, &size, sampling,
                    std::clamp(quality, 1, 100), TJFLAG_NOREALLOC) != 0)
        throw PictureError(
            QStringLiteral("Cannot encode a JPEG picture: %1").arg(ErrorText(handle.get())));
    out.resize(static_cast<qsizetype>(size));
    return out;
}
