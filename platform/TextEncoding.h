#pragma once

#include <QByteArray>
#include <QString>

// The text of a line's bytes (a line of a settings or album file, a byte of a file name): UTF-8
// when valid, else Windows-1252, the code page the old files were written in.
[[nodiscard]] QString DecodeLine(const QByteArray& bytes);
