/*
 * Walks the marker segments at the head of a JPEG and builds or splices segments. ForEachSegment
 * is the common walker: from the start marker it hands each segment with a length to visit,
 * stopping at the first scan, the end marker, a broken chain, or when visit returns true. Each
 * segment it reports starts at its 0xFF and its length includes the marker pair, which
 * FindExifSegment, InsertSegment and WithHeaderSegmentsOf rely on to cut and splice.
 * WithHeaderSegmentsOf puts an original file's metadata segments in front of a freshly encoded
 * file's data, exchanging the JFIF densities when the sides were swapped.
 */
#include "pictures/JpegMarkers.h"

#include <cstring>

namespace {

constexpr unsigned char MarkerSoi = 0xD8;
constexpr unsigned char MarkerEoi = 0xD9;
constexpr unsigned char MarkerSos = 0xDA;
constexpr unsigned char MarkerApp0 = 0xE0;
constexpr unsigned char MarkerApp1 = 0xE1;
constexpr unsigned char MarkerApp14 = 0xEE;
constexpr unsigned char MarkerApp15 = 0xEF;
constexpr unsigned char MarkerCom = 0xFE;
constexpr unsigned char MarkerTem = 0x01;
constexpr unsigned char MarkerRst0 = 0xD0;
constexpr unsigned char MarkerRst7 = 0xD7;
constexpr QByteArrayView ExifHeader("Exif\0\0", 6);
constexpr QByteArrayView JfifHeader("JFIF\0", 5);
constexpr QByteArrayView AdobeHeader("Adobe", 5);

unsigned char ByteAt(const QByteArray& b, qsizetype i) {
    return static_cast<unsigned char>(b[i]);
}

} // namespace

void ForEachSegment(const QByteArray& jpeg, const std::function<bool(const JpegSegment&)>& visit) {
    // Anything shorter than four bytes or not opening with the start marker gets no visits.
    if (jpeg.size() < 4 || ByteAt(jpeg, 0) != 0xFF || ByteAt(jpeg, 1) != MarkerSoi)
        return;
    qsizetype pos = 2;
    while (pos + 1 < jpeg.size()) {
        if (ByteAt(jpeg, pos) != 0xFF)
            return; // not a marker: damaged chain
        qsizetype m = pos + 1;
        while (m < jpeg.size() && ByteAt(jpeg, m) == 0xFF)
            ++m; // fill bytes
        if (m >= jpeg.size())
            return;
        const unsigned char marker = ByteAt(jpeg, m);
        // Entropy-coded data follows a scan header and has no lengths to walk, so the walk ends
        // here.
        if (marker == MarkerSos || marker == MarkerEoi)
            return;
        // TEM and restart markers have no length field, so the walk steps just past them.
        if (marker == MarkerTem || (marker >= MarkerRst0 && marker <= MarkerRst7)) {
            pos = m + 1;
            continue;
        }
        if (m + 2 >= jpeg.size())
            return;
        // The length counts its own two bytes but not the marker: 0x0010 means 14 bytes of body.
        const qsizetype length = (ByteAt(jpeg, m + 1) << 8) | ByteAt(jpeg, m + 2);
        // A length under 2 or one running past the end ends the walk instead of reading outside
        // the bytes.
        if (length < 2 || m + 1 + length > jpeg.size())
            return;
        // m - 1 is the 0xFF right before the marker byte, even after fill bytes; Length adds the
        // marker pair.
        if (visit({marker, m - 1, length + 2}))
            return;
        pos = m + 1 + length;
    }
}

bool IsFrameMarker(unsigned char marker) {
    // 0xC0 to 0xCF are start-of-frame codes except DHT (0xC4), JPG (0xC8) and DAC (0xCC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool SegmentBodyStartsWith(const QByteArray& jpeg, const JpegSegment& s, QByteArrayView head) {
    // The body begins 4 bytes in; the length check keeps memcmp inside the segment.
    return s.Length >= 4 + head.size() &&
           std::memcmp(jpeg.constData() + s.Offset + 4, head.data(), head.size()) == 0;
}

std::optional<ExifSegment> FindExifSegment(const QByteArray& jpeg) {
    std::optional<ExifSegment> found;
    ForEachSegment(jpeg, [&](const JpegSegment& s) {
        // A block without TIFF data after its header holds nothing: a later one may.
        if (s.Marker == MarkerApp1 && s.Length > 4 + ExifHeader.size() &&
            SegmentBodyStartsWith(jpeg, s, ExifHeader)) {
            // Only the first segment that qualifies is returned.
            found = ExifSegment{s.Offset, s.Length};
            return true;
        }
        return false;
    });
    return found;
}

QByteArray InsertSegment(const QByteArray& jpeg, const QByteArray& segment) {
    qsizetype at = 2; // after the start marker
    ForEachSegment(jpeg, [&](const JpegSegment& s) {
        // Visit always returns true, so only the first segment is looked at; if it is APP0 the new
        // segment goes after it.
        if (s.Offset == at && s.Marker == MarkerApp0)
            at = s.Offset + s.Length;
        return true;
    });
    if (jpeg.size() < at)
        return jpeg;
    QByteArray out;
    out.reserve(jpeg.size() + segment.size());
    out.append(jpeg.constData(), at)
        .append(segment)
        .append(jpeg.constData() + at, jpeg.size() - at);
    return out;
}

QByteArray MakeSegment(unsigned char marker, const QByteArray& body) {
    // The length field counts itself and the body: a 10-byte body gives 12.
    const qsizetype length = body.size() + 2;
    QByteArray out;
    out.reserve(length + 2);
    out.append(char(0xFF)).append(char(marker));
    out.append(char((length >> 8) & 0xFF)).append(char(length & 0xFF));
    return out.append(body);
}

namespace {

bool IsJfif(const QByteArray& jpeg, const JpegSegment& s) {
    return s.Marker == MarkerApp0 && SegmentBodyStartsWith(jpeg, s, JfifHeader);
}

bool IsAdobe(const QByteArray& jpeg, const JpegSegment& s) {
    return s.Marker == MarkerApp14 && SegmentBodyStartsWith(jpeg, s, AdobeHeader);
}

// A JFIF header with its horizontal and vertical pixel densities exchanged.
QByteArray WithDensitiesSwapped(QByteArray segment) {
    constexpr int XDensity = 4 + 8,
                  YDensity = 4 + 10; // past marker, length, "JFIF\0", version, units
    // A segment too short to hold both densities comes back unchanged.
    if (segment.size() >= YDensity + 2) {
        std::swap(segment[XDensity], segment[YDensity]);
        std::swap(segment[XDensity + 1], segment[YDensity + 1]);
    }
    return segment;
}

} // namespace

QByteArray WithHeaderSegmentsOf(const QByteArray& original, const QByteArray& encoded,
                                bool swapsSides) {
    QByteArray kept;
    bool hasJfif = false, hasExif = false;
    ForEachSegment(original, [&](const JpegSegment& s) {
        // APPn and COM segments count as metadata; Adobe APP14 segments are not carried over.
        const bool metadata =
            (s.Marker >= MarkerApp0 && s.Marker <= MarkerApp15) || s.Marker == MarkerCom;
        if (!metadata || IsAdobe(original, s))
            return false;
        const QByteArray segment = original.mid(s.Offset, s.Length);
        hasJfif = hasJfif || IsJfif(original, s);
        hasExif =
            hasExif || (s.Marker == MarkerApp1 && SegmentBodyStartsWith(original, s, ExifHeader));
        // Segments are kept in their original order, with only a JFIF header altered.
        kept += IsJfif(original, s) && swapsSides ? WithDensitiesSwapped(segment) : segment;
        // Returning false keeps the walk going through every header segment.
        return false;
    });
    // The encoder's JFIF header stays only where original had no header of its own kind
    // (a file with EXIF has none: EXIF takes the place of JFIF).
    qsizetype rest = 2;
    ForEachSegment(encoded, [&](const JpegSegment& s) {
        // Only a JFIF segment directly after the encoder's start marker is dropped, and only when
        // the original brought JFIF or EXIF.
        if (s.Offset == rest && IsJfif(encoded, s) && (hasJfif || hasExif))
            rest = s.Offset + s.Length;
        return true;
    });
    if (encoded.size() < rest)
        return encoded;
    // Start marker, then the original's metadata, then everything the encoder wrote after any
    // dropped JFIF header.
    return encoded.left(2) + kept + encoded.mid(rest);
}
