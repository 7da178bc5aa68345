#pragma once

#include "album/Album.h"

#include <QString>
#include <QStringList>
#include <QVector>

// Messages naming the pictures of an album that are missing or cannot be read. A long list names
// the first few, one a line, and counts the rest.
inline constexpr int NamedPictures = 5;

// The names, one a line: the first NamedPictures and "and N more".
[[nodiscard]] QString PictureList(const QStringList& items);

// "File picture not found", naming the missing files.
[[nodiscard]] QString PictureNotFoundMessage(const QStringList& paths);

// Whether the missing entries may be removed from the album file (asked before they are).
[[nodiscard]] QString RemoveMissingQuestion(const QVector<TMissingFoto>& missing);

// One message for the pictures an album load could not read, from their errors (each names its
// file): the error itself for one picture.
[[nodiscard]] QString UnreadablePicturesMessage(const QStringList& errors);
