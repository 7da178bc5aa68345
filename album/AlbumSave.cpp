/*
 * Saves the session's album to its file, asking the user first wherever entries would be dropped
 * or another file replaced. SaveAlbumCommand asks for a name. SaveDialog1CanClose checks the
 * target and whether to drop missing entries, and WriteAlbum writes the file, backing up the old
 * one when entries are dropped. RewritePendingAlbum offers to rewrite the file in which a load
 * found pictures missing. ConfirmExit reads AlbumSaved, which WriteAlbum sets. All of them share
 * session.MissingFotos, AlbumFile and PendingResavePath.
 */
#include "album/AlbumSave.h"

#include "album/Album.h"
#include "album/AlbumFile.h"
#include "album/AlbumLoader.h"
#include "album/PictureMessages.h"
#include "platform/DialogService.h"
#include "platform/Errors.h"
#include "platform/FileNames.h"

#include <QFile>
#include <QFileInfo>

namespace {

enum class MissingFotos { Keep, Remove };

// Entries whose pictures were missing stay in the file unless the user says otherwise.
MissingFotos AskAboutMissing(const AlbumSession& session, DialogService& dialogs) {
    // With no missing entries there is nothing to ask, and Keep writes the file as it is.
    if (session.MissingFotos.isEmpty())
        return MissingFotos::Keep;
    // No is the default, so dismissing the question keeps the entries.
    return dialogs.Message(RemoveMissingQuestion(session.MissingFotos), MessageKind::Confirmation,
                           MessageButtons::YesNoDefaultNo) == MessageResult::Yes
               ? MissingFotos::Remove
               : MissingFotos::Keep;
}

bool SameFile(const QString& a, const QString& b) {
    // An empty path, such as the AlbumFile of a new album, never matches.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString canonical = QFileInfo(a).canonicalFilePath();
    // canonicalFilePath is empty when a does not exist, so the absolute paths are compared
    // instead.
    return !canonical.isEmpty()
               ? canonical == QFileInfo(b).canonicalFilePath()
               : QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// Another file at the path written (".kpa" appended) is replaced only when the user agrees.
bool MayReplace(const AlbumSession& session, DialogService& dialogs, const QString& target) {
    // Overwriting the album's own file needs no question.
    if (!PathExists(target) || SameFile(target, session.AlbumFile))
        return true;
    return dialogs.Message(
               QStringLiteral("The file %1 already exists. Replace it?").arg(DisplayPath(target)),
               MessageKind::Confirmation, MessageButtons::YesNoDefaultNo) == MessageResult::Yes;
}

// Copies the album file about to lose entries beside it, over the backup of an earlier time.
void BackUp(const QString& albumFile) {
    // No old file, so no backup is made.
    if (!IsExistingFile(albumFile))
        return;
    QFile file;
    if (const QString why = OpenForReading(file, albumFile); !why.isEmpty())
        throw IoError(QStringLiteral("Cannot read %1: %2").arg(DisplayPath(albumFile), why));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw IoError(
            QStringLiteral("Cannot read %1: %2").arg(DisplayPath(albumFile), file.errorString()));
    // The backup is written atomically too, so a failed backup leaves the previous .bak whole. Its
    // error stops the save before the album file is touched.
    WriteFileAtomic(AlbumBackupPath(albumFile), bytes);
}

bool WriteAlbum(AlbumSession& session, DialogService& dialogs, const QString& fileName,
                MissingFotos missing) {
    TAlbum& album = session.Album;
    const QString target = AlbumSaveTarget(fileName);
    // Removal happens only when there are missing entries; otherwise they are written back at
    // their places.
    const bool removing = missing == MissingFotos::Remove && !session.MissingFotos.isEmpty();
    const QString oldName = album.Name;
    // Name comes from the name as chosen, before ".kpa" is appended: "trip" is written to trip.kpa
    // with the name trip. It is restored if writing fails, so the album in memory never carries a
    // name that was not saved.
    album.Name = QFileInfo(fileName).fileName();
    try {
        if (removing)
            BackUp(target);
        WriteAlbumFile(target, album, removing ? QVector<TMissingFoto>() : session.MissingFotos);
    } catch (const KrelError& e) {
        album.Name = oldName;
        dialogs.Message(e.Message, MessageKind::Error);
        return false;
    }
    // Cleared only after a successful write, so a failed save can offer them again.
    if (removing)
        session.MissingFotos.clear();
    session.AlbumFile = target;
    session.LastAlbumFolder = QFileInfo(target).absolutePath();
    dialogs.Message(QStringLiteral("File: ") + album.Name + QStringLiteral(" save successfully"),
                    MessageKind::Information);
    session.AlbumSaved = true;
    return true;
}

} // namespace

QString AlbumSaveTarget(const QString& chosen) {
    const QString fileName = QFileInfo(chosen).fileName();
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Only the last path component is checked, and case-sensitively: "a.KPA" becomes "a.KPA.kpa",
    // and a dot in a folder name does not count.
    const bool isKpa = dot >= 0 && fileName.mid(dot) == QLatin1String(AlbumFileExtension);
    return isKpa ? chosen : chosen + QLatin1String(AlbumFileExtension);
}

QString AlbumBackupPath(const QString& albumFile) {
    // For example, a.kpa gives a.kpa.bak.
    return albumFile + QStringLiteral(".bak");
}

// Returns false when the user declines to replace another file or the write fails; returns true
// only after a successful write.
bool SaveDialog1CanClose(AlbumSession& session, DialogService& dialogs, const QString& fileName) {
    if (!MayReplace(session, dialogs, AlbumSaveTarget(fileName)))
        return false;
    return WriteAlbum(session, dialogs, fileName, AskAboutMissing(session, dialogs));
}

void SaveAlbumCommand(AlbumSession& session, DialogService& dialogs) {
    FileDialogOptions options;
    options.Title = QStringLiteral("Save album");
    options.Filter = QLatin1String(AlbumFileFilter);
    // An album that was loaded or saved before offers its own file; only a new album is given a
    // starting folder.
    options.FileName = session.AlbumFile;
    if (session.AlbumFile.isEmpty())
        options.Folder =
            session.LastAlbumFolder.isEmpty() ? AlbumsFolder() : session.LastAlbumFolder;
    // The dialog sees the name as typed; the path written, ".kpa" appended, is checked instead.
    options.ConfirmOverwrite = false;
    const QString chosen = dialogs.SaveFile(options);
    if (!chosen.isEmpty())
        SaveDialog1CanClose(session, dialogs, chosen);
}

// PendingResavePath names the file that a load found pictures missing in.
void RewritePendingAlbum(AlbumSession& session, DialogService& dialogs) {
    if (session.PendingResavePath.isEmpty())
        return;
    // Declined, the file keeps every entry; the album in memory keeps them for a later save.
    if (AskAboutMissing(session, dialogs) == MissingFotos::Keep &&
        !session.MissingFotos.isEmpty()) {
        // Declined: the pending rewrite is dropped, but MissingFotos stay for a later save. With
        // no missing entries, the code falls through to the write below instead.
        session.PendingResavePath.clear();
        return;
    }
    // Once written, the file matches the album: nothing is left to rewrite.
    if (WriteAlbum(session, dialogs, session.PendingResavePath, MissingFotos::Remove))
        session.PendingResavePath.clear();
}

bool ConfirmExit(const AlbumSession& session, DialogService& dialogs) {
    // A successful WriteAlbum sets AlbumSaved and EmptyAlbum clears it, so only a saved album
    // quits without asking.
    if (session.AlbumSaved)
        return true;
    return dialogs.Message(QStringLiteral("Are you sure want to quit without saving?"),
                           MessageKind::Confirmation,
                           MessageButtons::YesNoDefaultNo) == MessageResult::Yes;
}
