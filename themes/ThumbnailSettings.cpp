#include "themes/ThumbnailSettings.h"

#include "platform/Errors.h"
#include "platform/TextLines.h"

#include <QDir>
#include <QFileInfo>
#include <limits>
#include <optional>

namespace {

constexpr qint64 MB = 1024 * 1024;
// Less than this would not hold the thumbnails of one spread beside the decode of one photograph.
constexpr qint64 LeastMemoryMB = 32;

// Line `index` as a whole number of MB, when it is one.
std::optional<qint64> MegabytesOn(const QStringList& lines, int index) {
    if (index >= lines.size())
        return std::nullopt;
    bool ok = false;
    const qint64 value = lines[index].trimmed().toLongLong(&ok);
    if (!ok || value < 0 || value > (std::numeric_limits<qint64>::max() / MB))
        return std::nullopt;
    return value;
}

} // namespace

QString ThumbnailSettingsPath(const QString& settingsFolder) {
    return QDir(settingsFolder).filePath(QStringLiteral("Thumbnails.ini"));
}

ThumbnailLimits ReadThumbnailLimits(const QString& settingsFolder) {
    ThumbnailLimits limits;
    const QString path = ThumbnailSettingsPath(settingsFolder);
    if (!QFileInfo(path).isFile())
        return limits;
    QStringList lines;
    try {
        lines = ReadLines(path);
    } catch (const KrelError&) {
        return limits; // unreadable: the album still opens, with the defaults
    }
    if (const std::optional<qint64> disk = MegabytesOn(lines, 0))
        limits.DiskBytes = *disk * MB;
    if (const std::optional<qint64> memory = MegabytesOn(lines, 1))
        limits.MemoryBytes = std::max(*memory, LeastMemoryMB) * MB;
    return limits;
}
