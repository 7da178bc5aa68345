/*
 * Builds the texts about missing or unreadable album pictures; every list of names goes through
 * PictureList, so a long list stays short.
 */
#include "album/PictureMessages.h"

#include "platform/FileNames.h"

namespace {

QStringList DisplayPaths(const QStringList& paths) {
    QStringList shown;
    for (const QString& path : paths)
        shown << DisplayPath(path);
    return shown;
}

} // namespace

QString PictureList(const QStringList& items) {
    // mid copes with fewer items than NamedPictures. Example: 8 items give five lines and "and 3
    // more".
    QStringList lines = items.mid(0, NamedPictures);
    if (items.size() > NamedPictures)
        lines << QStringLiteral("and %1 more").arg(items.size() - NamedPictures);
    return lines.join(QLatin1Char('\n'));
}

QString PictureNotFoundMessage(const QStringList& paths) {
    return QStringLiteral("File picture not found:\n") + PictureList(DisplayPaths(paths));
}

QString RemoveMissingQuestion(const QVector<TMissingFoto>& missing) {
    QStringList paths;
    for (const TMissingFoto& m : missing)
        paths << m.FileName;
    const QString list = PictureList(DisplayPaths(paths));
    // Singular wording for one entry; an empty list falls to the plural form with "0 pictures" and
    // no names.
    if (missing.size() == 1)
        return QStringLiteral("1 picture of this album was not found:\n%1\n\nRemove it from the "
                              "album file?")
            .arg(list);
    return QStringLiteral("%1 pictures of this album were not found:\n%2\n\nRemove them from the "
                          "album file?")
        .arg(missing.size())
        .arg(list);
}

QString UnreadablePicturesMessage(const QStringList& errors) {
    // One error is shown as it stands, without the count line.
    if (errors.size() == 1)
        return errors.first();
    return QStringLiteral("%1 pictures of this album cannot be read; their frames stay empty:\n")
               .arg(errors.size()) +
           PictureList(errors);
}
