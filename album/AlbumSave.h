#pragma once

#include <QString>

struct AlbumSession;
class DialogService;

// The file a chosen name is written to: the name itself when it ends in ".kpa" (exactly, in that
// letter case), else the name with ".kpa" appended.
[[nodiscard]] QString AlbumSaveTarget(const QString& chosen);

// The backup an album file is copied to before entries are removed from it.
[[nodiscard]] QString AlbumBackupPath(const QString& albumFile);

// The save dialog's confirmation: writes the album to AlbumSaveTarget(fileName), sets Name to the
// file-name part of fileName as entered, reports "File: <Name> save successfully" and sets
// AlbumSaved. Asks first before replacing an existing file that is not the album's own, and,
// while the album holds entries whose pictures were missing, whether to remove them (No writes
// them back at their places; Yes backs an existing target up first). A failed write shows its
// error and changes nothing (the old file stays whole). Returns whether the album was written;
// the dialog closes either way.
bool SaveDialog1CanClose(AlbumSession& session, DialogService& dialogs, const QString& fileName);

// "Save album": asks for a file name, starting at the album's own file (a new album: with no name,
// in the folder used last), and saves to it.
void SaveAlbumCommand(AlbumSession& session, DialogService& dialogs);

// Run each time the album view is shown: an album whose load dropped missing pictures is written
// back over the file it came from (".kpa" appended when that file has another extension), once
// the user agrees to remove the missing entries; No leaves the file untouched.
void RewritePendingAlbum(AlbumSession& session, DialogService& dialogs);

// The album view's exit: true when it may close (saved, or the user says "Yes" to leaving unsaved).
[[nodiscard]] bool ConfirmExit(const AlbumSession& session, DialogService& dialogs);
