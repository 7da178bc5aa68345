#pragma once

// Installing a theme from a Theme.ini wherever the user keeps it (a download, a USB stick): the
// Theme.ini and the pictures its lines name are copied into a theme folder where the program finds
// them, Themes/NAME below the user's data folder (beside an installed program) or below the
// program folder (a program folder that may be rewritten), and the theme is installed from there.

#include "platform/ProgramFolder.h"
#include "themes/Themes.h"

#include <QByteArrayList>
#include <QString>
#include <functional>

// NAME when every picture line of a Theme.ini lies below "Themes\NAME\"; empty otherwise.
[[nodiscard]] QString ThemeFolderName(const QByteArrayList& lines);

// The folder a Theme.ini with these lines is installed from (ends without "/"): Themes/NAME below
// the user's data folder when there is one, else below the program folder. NAME is the one its
// picture lines share, else the name of the Theme.ini's own folder.
[[nodiscard]] QString ThemeFolderFor(const DataFolders& folders, const QString& themeFile,
                                     const QByteArrayList& lines);

// Asked before a theme's files replace the folder of that name; true replaces it.
using ConfirmReplace = std::function<bool(const QString& folder)>;

enum class InstallThemeResult { Added, AlreadyExists, Kept };

// Installs the theme of the Theme.ini at themeFile. A theme whose name is installed already is
// refused before anything is copied (AlreadyExists). A Theme.ini in its own theme folder installs
// from where it is; any other is copied first, and a folder of that name asks confirm (Kept when
// it says no). Every check of AddTheme runs on the copy; when the theme is refused the copy is
// removed and a folder it replaced comes back. Throws as AddTheme does, and IoError when a file
// cannot be copied.
InstallThemeResult InstallTheme(const QString& settingsFolder, const QString& themeFile,
                                const DataFolders& folders, const ConfirmReplace& confirm);

// RemoveTheme; a removed theme whose folder lies in the user's data folder loses that folder too,
// unless a theme still installed has pictures in it.
RemoveThemeResult UninstallTheme(const QString& settingsFolder, const QString& themeFile,
                                 const DataFolders& folders);
