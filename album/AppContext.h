#pragma once

#include "album/BookSize.h"
#include "pictures/ThumbnailLimits.h"
#include "platform/ProgramFolder.h"

#include <QString>
#include <QStringList>
#include <functional>

class DialogService;
class Progress;
struct AlbumSession;
struct SoundFlags;

// What every window and headless command gets at construction instead of reaching for globals.
// The program decides the folders, limits and book size once at its start (app/ProgramSetup.h).
struct AppContext {
    QString ProgramFolder; // ends in "/"
    // Where Res.ini, Themes.ini and Themes1.ini are (ends in "/"); empty: the program folder.
    QString SettingsFolder;
    // The user's own data folder beside an installed copy (its themes); empty: none.
    QString UserDataFolder;
    // How much the thumbnail caches of an album may keep (Thumbnails.ini).
    ThumbnailLimits Thumbnails;
    // How large the album view draws the book (Book.ini).
    BookSize Book = BookSize::FillScreen;
    DialogService* Dialogs = nullptr; // every message box and file dialog
    Progress* ProgressWindow = nullptr;
    AlbumSession* Session = nullptr; // the one album and the state beside it
    SoundFlags* Sounds = nullptr;
    // Opens a document with the desktop's default viewer (help pages); failures are not reported.
    std::function<void(const QString& path)> OpenDocument;
    // Shows the album view modally on the album in Session; returns when the user has closed it
    // (the wizard calls it once it has built an album).
    std::function<void()> ShowAlbumView;
    // Closes the wizard if it is open (the album view does this when it is shown).
    std::function<void()> CloseWizard;
    // The print queues a print may go to; when empty, the system's (tests name their own).
    std::function<QStringList()> PrintQueues;
};

// The folder of the files that the program rewrites.
[[nodiscard]] QString SettingsFolderOf(const AppContext& context);

// Where the program's data files (theme pictures) are found.
[[nodiscard]] DataFolders DataFoldersOf(const AppContext& context);

// Opens the program folder's "Help\Special thnx.htm" (F1 in most windows).
void OpenSpecialThanks(const AppContext& context);
