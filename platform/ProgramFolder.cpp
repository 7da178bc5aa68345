/*
 * Finds the program's data files. GetPath takes the folder of the running executable, ResourcePath
 * turns a data file's relative path into a real one, and ProgramFile prefers the user's copy,
 * accepting only paths that IsBelowFolder keeps inside a folder.
 */
#include "platform/ProgramFolder.h"

#include "platform/FileNames.h"

#include <QDir>
#include <QFileInfo>

QString GetPath() {
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    // Drops the last step: "/opt/k/bin/app" becomes "/opt/k/bin/".
    return exe.canonicalFilePath().section(QLatin1Char('/'), 0, -2) + QLatin1Char('/');
}

QString ResourcePath(const QString& folder, const QString& relative) {
    QString joined = folder + QLatin1Char('/') + relative;
    joined.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString out;
    out.reserve(joined.size());
    for (const QChar c : joined) {
        // Example: "/opt/k/" plus "\WavRes\1.wav" joins as "/opt/k//WavRes/1.wav", which folds to
        // "/opt/k/WavRes/1.wav".
        if (c == QLatin1Char('/') && out.endsWith(QLatin1Char('/')))
            continue;
        out += c;
    }
    return out;
}

bool IsBelowFolder(const QString& folder, const QString& path) {
    // The trailing "/" keeps "/opt/k-other/x" from counting as below "/opt/k".
    const QString base = QDir::cleanPath(folder) + QLatin1Char('/');
    return QDir::cleanPath(path).startsWith(base);
}

namespace {

QString FileBelow(const QString& folder, const QString& relative) {
    const QString path = ResourcePath(folder, relative);
    // A relative path such as "..\..\etc\x" that climbs out of folder gives an empty text.
    return IsBelowFolder(folder, path) ? path : QString();
}

} // namespace

QString ProgramFile(const DataFolders& folders, const QString& relative) {
    if (!folders.User.isEmpty())
        if (const QString own = FileBelow(folders.User, relative);
            !own.isEmpty() && IsExistingFile(own))
            return own;
    // The user's copy counts only when it exists. The program folder's path is returned whether or
    // not it exists.
    return FileBelow(folders.Program, relative);
}
