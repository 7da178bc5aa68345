#pragma once

#include "pictures/JpegMarkers.h"

#include <QByteArray>
#include <QVector>
#include <optional>

// The TIFF structure of an EXIF block (what follows "Exif\0\0" in a JPEG's APP1 segment), read and
// written in its own byte order. Every access checks its range: a read outside the data gives 0
// and a write outside it does nothing, so hostile offsets and counts never reach past the bytes.
class TiffTags {
public:
    static constexpr quint16 TagImageWidth = 0x0100;
    static constexpr quint16 TagImageLength = 0x0101;
    static constexpr quint16 TagXResolution = 0x011A;
    static constexpr quint16 TagYResolution = 0x011B;
    static constexpr quint16 TagOrientation = 0x0112;
    static constexpr quint16 TagPreviewOffset = 0x0201; // JPEGInterchangeFormat
    static constexpr quint16 TagPreviewLength = 0x0202; // JPEGInterchangeFormatLength
    static constexpr quint16 TagExifIfd = 0x8769;
    static constexpr quint16 TagPixelX = 0xA002;
    static constexpr quint16 TagPixelY = 0xA003;
    static constexpr quint16 TagFocalPlaneX = 0xA20E; // FocalPlaneXResolution
    static constexpr quint16 TagFocalPlaneY = 0xA20F; // FocalPlaneYResolution
    static constexpr quint16 TypeShort = 3;
    static constexpr quint16 TypeLong = 4;
    static constexpr quint16 TypeIfd = 13;

    // One 12-byte directory entry.
    struct Entry {
        qint64 At = 0; // where the entry starts
        quint16 Tag = 0;
        quint16 Type = 0;
        quint32 Count = 0;
    };
    // A directory (IFD) that lies wholly within the data.
    struct Directory {
        QVector<Entry> Entries;
        qint64 NextAt = 0; // where the offset of the next directory is kept
    };

    explicit TiffTags(QByteArray data);

    // The byte order mark and 42 are there.
    [[nodiscard]] bool Valid() const { return valid_; }
    [[nodiscard]] const QByteArray& Data() const { return data_; }
    [[nodiscard]] QByteArray& Data() { return data_; }
    [[nodiscard]] qint64 Size() const { return data_.size(); }
    [[nodiscard]] bool InRange(qint64 at, qint64 n) const {
        return at >= 0 && n >= 0 && at + n <= data_.size();
    }
    [[nodiscard]] quint32 U16(qint64 at) const;
    [[nodiscard]] quint32 U32(qint64 at) const;
    void SetU16(qint64 at, quint32 value);
    void SetU32(qint64 at, quint32 value);

    // The directory at offset at; none at offset 0 (the header) or when any of the entries its
    // count gives lies outside the data: a block that reaches past its end is damaged, and what
    // is read of it is what can be written.
    [[nodiscard]] std::optional<Directory> DirectoryAt(qint64 at) const;
    // Where IFD0, the picture's own directory, lies.
    [[nodiscard]] qint64 FirstDirectoryAt() const { return valid_ ? U32(4) : 0; }

    // A single SHORT or LONG (or IFD offset) value held in the entry itself.
    [[nodiscard]] std::optional<quint32> Number(const Entry& e) const;
    // Sets such a value in place; false when the entry holds none or value does not fit its type.
    bool SetNumber(const Entry& e, quint32 value);
    // Exchanges the values of two entries of one type and count (the two axes of a quantity);
    // false, changing nothing, when they differ or a value lies outside the data.
    bool SwapValues(const Entry& a, const Entry& b);
    // The first entry of tag, or null.
    [[nodiscard]] static const Entry* Find(const QVector<Entry>& entries, quint16 tag);

private:
    // Where the value of e lies and its size in bytes; nullopt for a type of unknown size or a
    // value outside the data.
    [[nodiscard]] std::optional<std::pair<qint64, qint64>> ValueBytes(const Entry& e) const;
    [[nodiscard]] quint32 Byte(qint64 at) const { return static_cast<unsigned char>(data_[at]); }

    QByteArray data_;
    bool big_ = false;
    bool valid_ = false;
};

// A JPEG's EXIF block as TIFF data: the segment, where its TIFF data starts in the JPEG's bytes,
// and that data.
struct ExifTiff {
    ExifSegment Segment;
    qsizetype At = 0;
    TiffTags Tiff;
};
// The first EXIF block of jpeg (FindExifSegment's), nullopt without one. Its data is a copy.
[[nodiscard]] std::optional<ExifTiff> ExifTiffOf(const QByteArray& jpeg);
