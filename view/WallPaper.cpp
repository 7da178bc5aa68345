/*
 * Keeps a desktop wallpaper setting as key=value lines in a text file, and sets a bitmap as
 * wallpaper. MakeWallpaper copies the chosen .bmp into a folder under a fresh name and hands the
 * copy to TWallPaper::Set. Set calls the applier, then rewrites the path, tile and style keys in
 * the file. Older copies are removed only after Set returns, and the readers go back to the file
 * on every call.
 */
#include "view/WallPaper.h"

#include "pictures/PictureIO.h"
#include "platform/Errors.h"
#include "platform/TextLines.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString KeyWallpaper = QStringLiteral("Wallpaper");
const QString KeyTile = QStringLiteral("TileWallpaper");
const QString KeyStyle = QStringLiteral("WallpaperStyle");
const QString StyleStretched = QStringLiteral("2");
const QString CopyPrefix = QStringLiteral("Wallpaper-");

// The lines of the key file, or none when it does not exist yet.
QStringList KeyLines(const QString& path) {
    // A missing file reads as no lines, so the first Set creates it.
    return QFileInfo::exists(path) ? ReadLines(path) : QStringList();
}

QString KeyOf(const QString& line) {
    // The key is the text before the first '='; a line without one is its own key.
    return line.section(QLatin1Char('='), 0, 0);
}

void SetValue(QStringList& lines, const QString& key, const QString& value) {
    const QString entry = key + QLatin1Char('=') + value;
    // Only lines holding '=' can match, and the first match is replaced; other lines are written
    // back as they were, and a new key is appended at the end.
    const auto it = std::find_if(lines.begin(), lines.end(), [&key](const QString& line) {
        return line.contains(QLatin1Char('=')) && KeyOf(line) == key;
    });
    if (it != lines.end())
        *it = entry;
    else
        lines.push_back(entry);
}

QByteArray ReadWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

// A new name each time: a desktop that is handed the name it already shows may not look again.
QString NewCopyName(const QDir& folder) {
    // The name comes from the clock in milliseconds; when that file already exists, -1, -2 and so
    // on are appended until a free name is found.
    const QString stamp = QString::number(QDateTime::currentMSecsSinceEpoch());
    QString name = CopyPrefix + stamp + QStringLiteral(".bmp");
    for (int n = 1; folder.exists(name); ++n)
        name = CopyPrefix + stamp + QLatin1Char('-') + QString::number(n) + QStringLiteral(".bmp");
    return folder.filePath(name);
}

void RemoveCopiesBut(const QDir& folder, const QString& keep) {
    // Hidden files are listed too, so every Wallpaper-*.bmp except keep is removed.
    const QStringList copies =
        folder.entryList({CopyPrefix + QStringLiteral("*.bmp")}, QDir::Files | QDir::Hidden);
    for (const QString& name : copies)
        if (folder.filePath(name) != keep)
            QFile::remove(folder.filePath(name));
}

} // namespace

TWallPaper::TWallPaper(QString keyFile, WallpaperApplier apply)
    : keyFile_(std::move(keyFile)), apply_(std::move(apply)) {}

QString TWallPaper::Value(const QString& key) const {
    // The first matching line wins, and the value is everything after the first '=', so a value
    // may itself hold '='; a missing key gives an empty string.
    for (const QString& line : KeyLines(keyFile_))
        if (line.contains(QLatin1Char('=')) && KeyOf(line) == key)
            return line.section(QLatin1Char('='), 1);
    return {};
}

QString TWallPaper::Wallpaper() const {
    return Value(KeyWallpaper);
}

bool TWallPaper::Tile() const {
    const QString text = Value(KeyTile);
    // An empty value counts as not tiled without being parsed.
    return !text.isEmpty() && ParseInt(text) != 0;
}

bool TWallPaper::Stretch() const {
    return Value(KeyStyle).trimmed() == StyleStretched;
}

void TWallPaper::Set(const DesktopWallpaper& wallpaper) {
    QStringList lines = KeyLines(keyFile_); // read first: an unreadable file changes nothing
    // The applier runs before the file is written, so an applier that throws leaves the file
    // unchanged.
    if (apply_)
        apply_(wallpaper);
    SetValue(lines, KeyWallpaper, wallpaper.Path);
    SetValue(lines, KeyTile, wallpaper.Tile ? QStringLiteral("1") : QStringLiteral("0"));
    SetValue(lines, KeyStyle, wallpaper.Stretch ? StyleStretched : QStringLiteral("0"));
    // The key file's folder is created on first use.
    QDir().mkpath(QFileInfo(keyFile_).absolutePath());
    WriteLines(keyFile_, lines);
}

QString DefaultWallpaperKeyFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/krel-album/desktop-wallpaper.ini");
}

QString DefaultWallpaperFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/krel-album/wallpaper");
}

bool IsWallpaperBitmap(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString ext = dot < 0 ? QString() : name.mid(dot);
    // The extension must be exactly .bmp or .BMP: "a.Bmp" and a name without a dot both give
    // false.
    return ext == QLatin1String(".bmp") || ext == QLatin1String(".BMP");
}

bool MakeWallpaper(TWallPaper& wallpaper, const QString& picture, WallpaperCommand command,
                   const QString& folder) {
    if (!IsWallpaperBitmap(picture))
        return false;
    (void)ReadPictureSize(picture); // a bitmap that cannot be read says why
    const QByteArray bytes = ReadWhole(picture);
    if (!QDir().mkpath(folder))
        throw IoError(QStringLiteral("Cannot create folder %1").arg(folder));
    const QDir dir(folder);
    const QString copy = NewCopyName(dir);
    WriteFileAtomic(copy, bytes);
    // Tiled sets tile and clears stretch; any other command stretches.
    const bool tile = command == WallpaperCommand::Tiled;
    try {
        wallpaper.Set({copy, tile, !tile});
    } catch (...) {
        // If Set fails, the new copy is removed and the earlier copies are left in place.
        QFile::remove(copy);
        throw;
    }
    // Old copies are removed only once the new one is set.
    RemoveCopiesBut(dir, copy);
    return true;
}
