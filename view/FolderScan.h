#pragma once

#include "album/Album.h"
#include "view/AlbumEditing.h"

#include <QSet>
#include <QString>
#include <QStringList>

// True when the file name's extension (from its last ".") is exactly ".jpg", ".jpeg", ".JPG",
// ".JPEG", ".bmp" or ".BMP"; other letter cases such as ".Jpg" are not taken.
[[nodiscard]] bool IsAcceptedPictureName(const QString& path);

// Appends path to found when its extension is accepted.
void MascFile(const QString& path, QStringList& found);

// Names in the order people count them: runs of digits compare by their value ("2" before
// "10"), other text without regard to letter case.
[[nodiscard]] bool NaturalLess(const QString& a, const QString& b);

// The scan of a folder: its entries sorted by NaturalLess, hidden ones included; a file goes
// through MascFile, a subfolder (with recurse) is scanned at once, before the next entry. A link
// to a picture is an entry of its own, under its own name; a link to a folder is scanned as the
// folder it leads to, and a folder reached again (a loop of links) is not scanned twice.
class FolderScan {
public:
    explicit FolderScan(bool recurse = true) : recurse_(recurse) {}
    void Select(const QString& folder);
    [[nodiscard]] const QStringList& Found() const { return found_; }

private:
    bool recurse_;
    QStringList found_;
    QSet<QString> visitedFolders_;
};

// The accepted pictures of folder: with recurse, every subfolder's depth-first; without, only
// the files directly in it.
[[nodiscard]] QStringList ScanFolder(const QString& folder, bool recurse);

// The files that are not yet pictures of album (the same path), in their order; duplicates
// receives how many were.
[[nodiscard]] QStringList NotInAlbum(const QStringList& files, const TAlbum& album,
                                     int* duplicates);

// Where Add folder starts: the folder of the album's last added picture while it exists, else
// the user's pictures folder, else home.
[[nodiscard]] QString AddFolderStart(const TAlbum& album, const QString& pictures,
                                     const QString& home);

// What Add folder says when it has closed: the files it left out and how many pictures were
// already in the album; empty when there is nothing to say.
[[nodiscard]] QString AddFolderMessage(const QVector<SkippedPicture>& skipped, int duplicates);
