/*
 * Builds a file's stamp from one stat call; nullopt when stat fails or the path is no regular
 * file.
 */
#include "pictures/FileStamp.h"

#include "platform/FileNames.h"

#include <sys/stat.h>

std::optional<FileStamp> FileStamp::Of(const QString& path) {
    struct stat st {};
    if (::stat(PathBytes(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return FileStamp{static_cast<qint64>(st.st_mtime), static_cast<qint64>(st.st_size)};
}
