#pragma once

#include <QString>
#include <utility>

// The folder that holds the running executable, ending in "/".
[[nodiscard]] QString GetPath();

// Turns a program-relative path as the data files write it ("\WavRes\1.wav",
// "GraphicRes\Main\Main.ini", "Themes\Classic\Cover.jpg") into a real path under folder
// (which ends in "/"). Backslashes become "/" and doubled separators fold into one.
[[nodiscard]] QString ResourcePath(const QString& folder, const QString& relative);

// True when path, with its "." and ".." steps taken, lies below folder.
[[nodiscard]] bool IsBelowFolder(const QString& folder, const QString& path);

// Where the program's data files are found: the user's data folder (themes a user installs beside
// a read-only installation; empty: none), before the program folder (both end in "/").
struct DataFolders {
    DataFolders(QString program = {}, QString user = {})
        : Program(std::move(program)), User(std::move(user)) {}
    QString Program;
    QString User;
};

// The file that a program-relative path of a data file names: the one under the user's data
// folder when that folder is set and holds it, else the one under the program folder
// (ResourcePath); an empty text when the path leads out of both. Theme pictures are found this way
// everywhere, so a theme the wizard accepts is one whose albums open again.
[[nodiscard]] QString ProgramFile(const DataFolders& folders, const QString& relative);
