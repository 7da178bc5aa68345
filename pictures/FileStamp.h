#pragma once

#include <QString>
#include <optional>

// What a cached thumbnail is valid for: the picture's modification time (whole seconds) and size.
struct FileStamp {
    qint64 MTime = 0;
    qint64 Size = 0;
    // The file's stamp as it is now; nullopt when path names no file.
    [[nodiscard]] static std::optional<FileStamp> Of(const QString& path);
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
