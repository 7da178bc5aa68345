/*
 * Rewrites a JPEG's metadata after its pixels have been turned, so the metadata describes the new
 * pixels. In the EXIF block, IFD0 and the Exif sub-directory get orientation 1 and the new
 * dimensions, and the X and Y pairs trade values when the axes were swapped. The IFD1 preview is
 * turned through a callback or unlinked. The APP1 segment is then rebuilt. After that, every XMP
 * packet has the same numbers replaced in its text, working on the JPEG the EXIF step returned.
 */
#include "pictures/ExifRewrite.h"

#include "pictures/JpegMarkers.h"
#include "pictures/TiffTags.h"

#include <QVector>
#include <optional>

namespace {

constexpr unsigned char MarkerApp1 = 0xE1;
// The Exif identifier with its two terminating zero bytes, as it opens the APP1 body.
constexpr QByteArrayView ExifHeader("Exif\0\0", 6);
constexpr QByteArrayView XmpHeader("http://ns.adobe.com/xap/1.0/\0", 29);

using Entry = TiffTags::Entry;

// The fields that come in one pair for the two axes; a quarter turn exchanges their values.
constexpr std::pair<quint16, quint16> AxisPairs[] = {
    {TiffTags::TagXResolution, TiffTags::TagYResolution},
    {TiffTags::TagFocalPlaneX, TiffTags::TagFocalPlaneY},
};

void SwapAxes(TiffTags& tiff, const QVector<Entry>& entries) {
    // A pair is swapped only when both of its tags are present; a lone X or Y entry is left alone.
    for (const auto& [x, y] : AxisPairs) {
        const Entry* a = TiffTags::Find(entries, x);
        const Entry* b = TiffTags::Find(entries, y);
        if (a != nullptr && b != nullptr)
            tiff.SwapValues(*a, *b);
    }
}

// The pixel dimensions become size, whatever they were; the other per-axis values change places
// when the turn swapped the axes.
void DescribePixels(TiffTags& tiff, const QVector<Entry>& entries, QSize size, bool axesSwapped) {
    if (axesSwapped)
        SwapAxes(tiff, entries);
    for (const Entry& e : entries) {
        // The pixels are now upright, so the orientation becomes 1, and the dimension tags take
        // size whatever they held.
        if (e.Tag == TiffTags::TagOrientation)
            tiff.SetNumber(e, 1);
        else if (e.Tag == TiffTags::TagImageWidth || e.Tag == TiffTags::TagPixelX)
            tiff.SetNumber(e, quint32(size.width()));
        else if (e.Tag == TiffTags::TagImageLength || e.Tag == TiffTags::TagPixelY)
            tiff.SetNumber(e, quint32(size.height()));
    }
}

// Turns the preview of the directory after IFD0; a preview that cannot be turned is unlinked.
void TurnPreview(TiffTags& tiff, qint64 nextAt, const PreviewTurner& turn) {
    // IFD1 is found through the next-directory pointer stored at nextAt in IFD0.
    const std::optional<TiffTags::Directory> ifd1 = tiff.DirectoryAt(tiff.U32(nextAt));
    if (!ifd1)
        return;
    const Entry* offsetEntry = TiffTags::Find(ifd1->Entries, TiffTags::TagPreviewOffset);
    const Entry* lengthEntry = TiffTags::Find(ifd1->Entries, TiffTags::TagPreviewLength);
    if (offsetEntry == nullptr || lengthEntry == nullptr)
        return;
    const std::optional<quint32> offset = tiff.Number(*offsetEntry);
    const std::optional<quint32> length = tiff.Number(*lengthEntry);
    // The preview must be nonempty and lie wholly inside the TIFF block.
    if (!offset || !length || *length == 0 || !tiff.InRange(*offset, *length))
        return;
    if (const Entry* orientation = TiffTags::Find(ifd1->Entries, TiffTags::TagOrientation))
        tiff.SetNumber(*orientation, 1);
    const QByteArray preview = tiff.Data().mid(*offset, *length);
    // The preview is mostly the last thing of the block; then the new one takes its place.
    const bool last = qint64(*offset) + *length == tiff.Size();
    qint64 base = last ? qint64(*offset) : tiff.Size();
    // For example, a base of 1001 becomes 1002.
    base += base & 1; // TIFF values start on a word boundary
    // The turned preview may take only what is left of the segment body after the Exif identifier
    // and the bytes before base.
    const qint64 room = MaxSegmentBody - ExifHeader.size() - base;
    const QByteArray turned = room > 0 && turn ? turn(preview, room) : QByteArray();
    QByteArray& data = tiff.Data();
    // Zeroing IFD0's next pointer unlinks IFD1. The old preview bytes are cut off only when they
    // ended the block; otherwise they stay in place, unreferenced.
    if (turned.isEmpty() || turned.size() > room) {
        tiff.SetU32(nextAt, 0);
        if (last)
            data.truncate(*offset);
        return;
    }
    // Either cuts off the old preview that ended the block, or pads with zeros up to the aligned
    // base.
    if (data.size() > base)
        data.truncate(base);
    else
        data.append(QByteArray(base - data.size(), '\0'));
    data.append(turned);
    // Offsets are relative to the start of the TIFF block.
    tiff.SetNumber(*offsetEntry, quint32(base));
    tiff.SetNumber(*lengthEntry, quint32(turned.size()));
}

QByteArray Replace(const QByteArray& jpeg, const JpegSegment& s, const QByteArray& segment) {
    // The segment's Offset and Length cover its marker and length bytes, so the whole segment is
    // replaced.
    return jpeg.left(s.Offset) + segment + jpeg.mid(s.Offset + s.Length);
}

QByteArray RewriteExif(const QByteArray& jpeg, QSize size, bool axesSwapped,
                       const PreviewTurner& turn) {
    std::optional<ExifTiff> exif = ExifTiffOf(jpeg);
    // A JPEG without EXIF, with an invalid TIFF block or with an empty IFD0 is returned unchanged.
    if (!exif || !exif->Tiff.Valid())
        return jpeg;
    TiffTags& tiff = exif->Tiff;
    const qint64 ifd0 = tiff.FirstDirectoryAt();
    const std::optional<TiffTags::Directory> dir = tiff.DirectoryAt(ifd0);
    if (!dir || dir->Entries.isEmpty())
        return jpeg;
    DescribePixels(tiff, dir->Entries, size, axesSwapped);
    // The sub-directory is skipped when its pointer leads back to IFD0, because a second pass
    // there would swap the axis pairs back.
    if (const Entry* sub = TiffTags::Find(dir->Entries, TiffTags::TagExifIfd))
        if (const std::optional<quint32> at = tiff.Number(*sub); at && qint64(*at) != ifd0)
            if (const std::optional<TiffTags::Directory> exifIfd = tiff.DirectoryAt(*at))
                DescribePixels(tiff, exifIfd->Entries, size, axesSwapped);
    TurnPreview(tiff, dir->NextAt, turn);
    // The TIFF data may have grown with the turned preview, so the APP1 segment is rebuilt from
    // it.
    const QByteArray body = ExifHeader.toByteArray() + tiff.Data();
    const ExifSegment& s = exif->Segment;
    return Replace(jpeg, {MarkerApp1, s.Offset, s.Length}, MakeSegment(MarkerApp1, body));
}

// Sets every number XMP gives for name, as an attribute (name="6") or an element
// (<name>6</name>).
void SetXmpNumber(QByteArray& xmp, const QByteArray& name, quint32 value) {
    const QByteArray text = QByteArray::number(value);
    // Three forms are matched: double-quoted attribute, single-quoted attribute and element. A
    // number is replaced only when at least one digit runs straight into the closing character, so
    // tiff:Orientation="6" becomes "1" while "6.0" is left alone.
    for (const auto& [open, close] : {std::pair{name + "=\"", '"'}, std::pair{name + "='", '\''},
                                      std::pair{"<" + name + ">", '<'}}) {
        for (qsizetype at = xmp.indexOf(open); at >= 0; at = xmp.indexOf(open, at + 1)) {
            const qsizetype start = at + open.size();
            qsizetype end = start;
            while (end < xmp.size() && xmp[end] >= '0' && xmp[end] <= '9')
                ++end;
            if (end > start && end < xmp.size() && xmp[end] == close)
                xmp.replace(start, end - start, text);
        }
    }
}

QByteArray RewriteXmp(QByteArray jpeg, QSize size) {
    QVector<JpegSegment> packets;
    ForEachSegment(jpeg, [&](const JpegSegment& s) {
        if (s.Marker == MarkerApp1 && SegmentBodyStartsWith(jpeg, s, XmpHeader))
            packets.push_back(s);
        return false;
    });
    // From the last, so the places of the others stay as found.
    for (auto it = packets.crbegin(); it != packets.crend(); ++it) {
        // Skips the 2 marker bytes and the 2 length bytes.
        QByteArray body = jpeg.mid(it->Offset + 4, it->Length - 4);
        const QByteArray before = body;
        SetXmpNumber(body, "tiff:Orientation", 1);
        SetXmpNumber(body, "tiff:ImageWidth", quint32(size.width()));
        SetXmpNumber(body, "tiff:ImageLength", quint32(size.height()));
        SetXmpNumber(body, "exif:PixelXDimension", quint32(size.width()));
        SetXmpNumber(body, "exif:PixelYDimension", quint32(size.height()));
        // A packet is rewritten only when something changed and the new body still fits a segment;
        // otherwise it stays as it was.
        if (body != before && body.size() <= MaxSegmentBody)
            jpeg = Replace(jpeg, *it, MakeSegment(MarkerApp1, body));
    }
    return jpeg;
}

} // namespace

QByteArray DescribeTurnedPixels(const QByteArray& jpeg, QSize size, bool axesSwapped,
                                const PreviewTurner& turnPreview) {
    // XMP packets are searched in the JPEG the EXIF step returned, so their offsets account for
    // any change in size of the APP1 segment.
    return RewriteXmp(RewriteExif(jpeg, size, axesSwapped, turnPreview), size);
}
