/*
 * Reads the arguments of a windows start and keeps the album path only when it names an existing
 * file.
 */
#include "app/StartOptions.h"

#include <QFileInfo>

StartOptions ParseStartArguments(const QStringList& arguments) {
    StartOptions options;
    bool havePath = false;
    for (const QString& argument : arguments) {
        // --no-splash may come before or after the album path.
        if (argument == QLatin1String(NoSplashOption))
            options.NoSplash = true;
        else if (!havePath) {
            options.AlbumPath = argument;
            havePath = true;
        }
    }
    return options;
}

QString CommandLineAlbum(const StartOptions& options) {
    // A folder or a missing path also gives empty.
    if (options.AlbumPath.isEmpty() || !QFileInfo(options.AlbumPath).isFile())
        return {};
    return options.AlbumPath;
}
