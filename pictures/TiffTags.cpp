/*
 * Reads and edits a TIFF header and its directories in place over its own copy of the bytes, in
 * the byte order the header names. The constructor checks the order mark and 42; DirectoryAt then
 * lists the entries of a directory that lies wholly within the data, and Number, SetNumber and
 * SwapValues read or change entry values, inline or at an offset, through range-checked accessors.
 * ExifTiffOf cuts the TIFF part out of a JPEG's EXIF segment.
 */
#include "pictures/TiffTags.h"

namespace {

constexpr int ExifHeaderSize = 6; // "Exif\0\0"
constexpr int HeaderSize = 8;     // byte order, 42, offset of IFD0
constexpr int EntrySize = 12;
constexpr int InlineValueSize = 4;

// Bytes of one value of a TIFF field type; 0 for types not known here.
qint64 TypeSize(quint16 type) {
    switch (type) {
    case 1: // BYTE
    case 2: // ASCII
    case 6: // SBYTE
    case 7: // UNDEFINED
        return 1;
    case 3: // SHORT
    case 8: // SSHORT
        return 2;
    case 4:  // LONG
    case 9:  // SLONG
    case 11: // FLOAT
    case 13: // IFD
        return 4;
    case 5:  // RATIONAL
    case 10: // SRATIONAL
    case 12: // DOUBLE
        return 8;
    default:
        return 0;
    }
}

} // namespace

TiffTags::TiffTags(QByteArray data) : data_(std::move(data)) {
    // Data not starting with "MM" is read little-endian; valid_ further needs "II" in that case,
    // and 42 read in that order.
    big_ = data_.startsWith("MM");
    valid_ = data_.size() >= HeaderSize && (big_ || data_.startsWith("II")) && U16(2) == 42;
}

quint32 TiffTags::U16(qint64 at) const {
    if (!InRange(at, 2))
        return 0;
    const quint32 a = Byte(at), b = Byte(at + 1);
    // Example: bytes 0x12 0x34 give 0x1234 big-endian and 0x3412 little-endian.
    return big_ ? (a << 8 | b) : (b << 8 | a);
}

quint32 TiffTags::U32(qint64 at) const {
    if (!InRange(at, 4))
        return 0;
    // Built from two 16-bit halves whose order swaps with the byte order.
    const quint32 a = U16(at), b = U16(at + 2);
    return big_ ? (a << 16 | b) : (b << 16 | a);
}

void TiffTags::SetU16(qint64 at, quint32 value) {
    if (!InRange(at, 2))
        return;
    // Only the low 16 bits of value are written, one byte each.
    data_[at] = char(big_ ? value >> 8 : value);
    data_[at + 1] = char(big_ ? value : value >> 8);
}

void TiffTags::SetU32(qint64 at, quint32 value) {
    if (!InRange(at, 4))
        return;
    // The high half goes first in big-endian data, last in little-endian data.
    SetU16(big_ ? at : at + 2, value >> 16);
    SetU16(big_ ? at + 2 : at, value & 0xFFFF);
}

std::optional<TiffTags::Directory> TiffTags::DirectoryAt(qint64 at) const {
    // Offset 0 is the header, never a directory.
    if (!valid_ || at <= 0 || !InRange(at, 2))
        return std::nullopt;
    const qint64 count = U16(at);
    // Example: a count of 3 needs 36 bytes after the count; any shortfall rejects the whole
    // directory.
    if (!InRange(at + 2, count * EntrySize))
        return std::nullopt;
    Directory dir;
    dir.Entries.reserve(count);
    // Each entry holds tag, type and count, then at +8 the 4-byte value field.
    for (qint64 e = at + 2; e < at + 2 + count * EntrySize; e += EntrySize)
        dir.Entries.push_back({e, quint16(U16(e)), quint16(U16(e + 2)), U32(e + 4)});
    dir.NextAt = at + 2 + count * EntrySize;
    return dir;
}

std::optional<quint32> TiffTags::Number(const Entry& e) const {
    if (e.Count != 1)
        return std::nullopt;
    // A SHORT fills the first 2 bytes of the value field.
    if (e.Type == TypeShort)
        return U16(e.At + 8);
    if (e.Type == TypeLong || e.Type == TypeIfd)
        return U32(e.At + 8);
    return std::nullopt;
}

bool TiffTags::SetNumber(const Entry& e, quint32 value) {
    if (e.Count != 1 || !InRange(e.At, EntrySize))
        return false;
    // A value above 0xFFFF is refused for a SHORT rather than cut off.
    if (e.Type == TypeShort && value <= 0xFFFF)
        SetU16(e.At + 8, value);
    else if (e.Type == TypeLong)
        SetU32(e.At + 8, value);
    else
        return false;
    return true;
}

std::optional<std::pair<qint64, qint64>> TiffTags::ValueBytes(const Entry& e) const {
    // Example: RATIONAL with count 2 is 16 bytes, more than the 4-byte field, so the field holds
    // an offset; SHORT with count 2 is 4 bytes and stays inline.
    const qint64 size = TypeSize(e.Type) * e.Count;
    if (size == 0 || !InRange(e.At, EntrySize))
        return std::nullopt;
    const qint64 at = size <= InlineValueSize ? e.At + 8 : qint64(U32(e.At + 8));
    if (!InRange(at, size))
        return std::nullopt;
    return std::pair{at, size};
}

bool TiffTags::SwapValues(const Entry& a, const Entry& b) {
    if (a.Type != b.Type || a.Count != b.Count)
        return false;
    const auto first = ValueBytes(a);
    const auto second = ValueBytes(b);
    if (!first || !second)
        return false;
    // The first value is copied out before it is overwritten; equal type and count give equal
    // sizes, so the data keeps its length.
    const QByteArray kept = data_.mid(first->first, first->second);
    data_.replace(first->first, first->second, data_.mid(second->first, second->second));
    data_.replace(second->first, second->second, kept);
    return true;
}

const TiffTags::Entry* TiffTags::Find(const QVector<Entry>& entries, quint16 tag) {
    for (const Entry& e : entries)
        if (e.Tag == tag)
            return &e;
    return nullptr;
}

std::optional<ExifTiff> ExifTiffOf(const QByteArray& jpeg) {
    const std::optional<ExifSegment> exif = FindExifSegment(jpeg);
    if (!exif)
        return std::nullopt;
    // The TIFF data starts 4 bytes past the segment's offset and past the Exif header, and runs to
    // the segment's end.
    const qsizetype at = exif->Offset + 4 + ExifHeaderSize;
    return ExifTiff{*exif, at, TiffTags(jpeg.mid(at, exif->Offset + exif->Length - at))};
}
