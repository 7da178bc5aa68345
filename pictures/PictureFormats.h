#pragma once

// The file formats behind PictureIO: JPEG decoding through libjpeg, headers, lossless work and
// encoding through TurboJPEG, the EXIF orientation tag, BMP headers and 24-bit BMP writing. Every
// failure throws PictureError naming the file.

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <QString>
#include <optional>

// The picture in bytes, read as path's extension says: upright, and scaled to exactly target when
// one is given (LoadPicture and LoadPictureScaled once the file is read).
[[nodiscard]] QImage DecodePicture(const QString& path, const QByteArray& bytes,
                                   std::optional<QSize> target);
// The upright size from the header at the start of bytes (ReadPictureSize once the file is read).
[[nodiscard]] QSize PictureSizeOf(const QString& path, const QByteArray& bytes);

// Throws PictureError "Cannot load <path>: <why>".
[[noreturn]] void FailPicture(const QString& path, const QString& why);

// Refuses a decode of more than MaxPicturePixels before any pixel memory is taken.
void CheckPixelCount(const QString& path, qint64 width, qint64 height);

// Bounds of a JPEG's decoding work, whatever the size of its output: the scans it may hold (a
// camera writes 1 to about 20; thousands only make each decode take minutes) and the memory of
// its decoder (a progressive picture's coefficients of the whole picture, libjpeg's own limit).
inline constexpr int MaxJpegScans = 1000;
inline constexpr qint64 MaxJpegWorkingBytes = 512LL * 1024 * 1024;
// Throws PictureError "Cannot load <path>: the picture is too complex".
[[noreturn]] void FailTooComplex(const QString& path);
// Refuses, before a decoder allocates, a JPEG of more than MaxJpegScans scans or whose
// coefficients need more than MaxJpegWorkingBytes: those of the whole picture when it is
// progressive, or always when wholeCoefficients (a lossless transform holds them all).
void CheckJpegWork(const QString& path, const QByteArray& bytes, bool wholeCoefficients);

// A JPEG that libjpeg could not read, with its reason: "damaged JPEG picture (...)" for a file
// that starts as a JPEG does (cut short, impossible header), else "not a JPEG picture (...)".
[[noreturn]] void FailJpeg(const QString& path, bool startsAsJpeg, const QString& why);
// Whether a libjpeg warning says that data is missing: the file was cut short. Other warnings
// (stray bytes between segments) still give the whole picture, as every viewer shows it.
[[nodiscard]] bool MeansMissingData(const QString& warning);

// JPEG. Sizes are those stored in the file, before the EXIF orientation is applied.
[[nodiscard]] QSize ReadJpegSize(const QString& path, const QByteArray& bytes);
// A JPEG scale num/denom.
struct JpegScale {
    int Num = 1;
    int Denom = 1;
};
// The smallest downscale (1/1 down to 1/8) whose result is still at least cover in both sides.
[[nodiscard]] JpegScale ChooseJpegScale(int width, int height, QSize cover);
// A JPEG decoded as stored, into Format_RGB32 (inks turned to colours), with the orientation that
// its EXIF tag gives.
struct JpegPicture {
    QImage Image;
    int Orientation = 1;
    bool Cmyk = false;
};
// Decodes the JPEG that device reads, a block at a time (a file is never held whole), at the
// smallest scale whose size still covers `cover` (full size when cover is empty); coverUpright:
// cover is the upright picture's, turned for a picture whose orientation swaps its sides.
[[nodiscard]] JpegPicture DecodeJpegStream(const QString& path, QIODevice& device, QSize cover,
                                           bool coverUpright);
// DecodeJpegStream over bytes in memory, cover as stored.
[[nodiscard]] QImage DecodeJpeg(const QString& path, const QByteArray& bytes, QSize cover);
// The memory the decoder holds while decoding to cover: its pixels, and for a progressive JPEG
// the coefficients of the whole picture. A header it cannot read counts nothing (the decode fails).
[[nodiscard]] qint64 JpegDecodeBytes(const QByteArray& bytes, QSize cover);
// Chroma sampling of a JPEG, as TurboJPEG names it (TJSAMP_444 ...).
using JpegSampling = int;
inline constexpr JpegSampling Sampling420 = 2; // TJSAMP_420, what photographs mostly use

// A JPEG's pixels as stored, for encoding again without losing what the file held.
struct StoredJpeg {
    QImage Pixels;     // Format_RGB32; for a CMYK picture the four inks as stored, one per byte
    bool Cmyk = false; // CMYK or YCCK colours
    JpegSampling Sampling = Sampling420; // -1 when the file's sampling has no TurboJPEG name
};
// Decodes at full size without turning the picture upright or converting inks to colours.
[[nodiscard]] StoredJpeg DecodeJpegStored(const QString& path, const QByteArray& bytes);
// The colours of the inks of a CMYK picture stored as Adobe writes them (inverted).
[[nodiscard]] QImage CmykToRgb(QImage inks);

// Encodes at quality 1..100 (clamped) with the given chroma sampling; cmyk: the pixels are inks
// (written as YCCK). Throws PictureError on failure.
[[nodiscard]] QByteArray EncodeJpegBytes(const QImage& image, int quality,
                                         JpegSampling sampling = Sampling420, bool cmyk = false);

// EXIF orientation 1..8 found in a JPEG's APP1 segment; 1 when there is none or it is unreadable.
[[nodiscard]] int ReadExifOrientation(const QByteArray& jpeg);
// Sets the orientation tag of the JPEG's EXIF block in place (the block keeps its size).
// Returns false when the bytes hold no orientation tag that ReadExifOrientation would read.
bool SetExifOrientation(QByteArray& jpeg, int orientation);
// Orientations 5 to 8 turn the picture by a quarter: width and height change places.
[[nodiscard]] bool OrientationSwapsSides(int orientation);
// Turns a picture as stored into the upright picture its orientation tag describes.
[[nodiscard]] QImage ApplyOrientation(const QImage& stored, int orientation);

// BMP: width and height from the file header, nullopt when it is no BMP header.
[[nodiscard]] std::optional<QSize> ReadBmpHeaderSize(const QByteArray& bytes);
[[nodiscard]] QImage DecodeBmp(const QString& path, const QByteArray& bytes);
// A bottom-up, uncompressed 24-bit BMP file of image.
[[nodiscard]] QByteArray EncodeBmp24(const QImage& image);
