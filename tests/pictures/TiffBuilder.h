#pragma once

// Big-endian TIFF pieces for building EXIF blocks in tests.

#include <QByteArray>

inline void U16(QByteArray& b, quint32 v) {
    b.append(char(v >> 8)).append(char(v));
}
inline void U32(QByteArray& b, quint32 v) {
    U16(b, v >> 16);
    U16(b, v & 0xFFFF);
}
// One directory entry of a single SHORT (type 3) or LONG value.
inline void Entry(QByteArray& b, quint16 tag, quint16 type, quint32 value) {
    U16(b, tag), U16(b, type), U32(b, 1);
    if (type == 3)
        U16(b, value), U16(b, 0);
    else
        U32(b, value);
}

inline constexpr quint16 Short = 3, Long = 4;
