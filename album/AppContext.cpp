/*
 * Resolves folders from an AppContext and opens the thanks help page through its document opener.
 */
#include "album/AppContext.h"

#include "platform/ProgramFolder.h"

void OpenSpecialThanks(const AppContext& context) {
    // An unset opener makes this call do nothing.
    if (context.OpenDocument)
        context.OpenDocument(
            ResourcePath(context.ProgramFolder, QStringLiteral("Help\\Special thnx.htm")));
}

QString SettingsFolderOf(const AppContext& context) {
    return context.SettingsFolder.isEmpty() ? context.ProgramFolder : context.SettingsFolder;
}

DataFolders DataFoldersOf(const AppContext& context) {
    return {context.ProgramFolder, context.UserDataFolder};
}
