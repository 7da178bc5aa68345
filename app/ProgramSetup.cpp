#include "app/ProgramSetup.h"

#include "platform/ProgramFolder.h"
#include "platform/TextLines.h"
#include "platform/UserFolders.h"
#include "themes/BookSettings.h"
#include "themes/ThumbnailSettings.h"

AppContext PrepareProgram(const QString& programFolder) {
    AppContext context;
    context.ProgramFolder = programFolder;
    // Themes a user adds beside an installed copy are found by every command and window.
    context.UserDataFolder = PrepareUserDataFolder(programFolder);
    context.SettingsFolder = PrepareSettingsFolder(programFolder);
    const QString settings = SettingsFolderOf(context);
    // Rewrites of settings that a killed copy left half done.
    RemoveStaleTemporaryFiles(settings);
    context.Thumbnails = ReadThumbnailLimits(settings);
    context.Book = ReadBookSize(settings);
    return context;
}
