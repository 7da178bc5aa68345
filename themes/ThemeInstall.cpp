/*
 * Installs a theme from a Theme.ini kept anywhere by copying it, and the pictures its lines name,
 * into Themes/NAME below the user's data folder (or the program folder when there is none), then
 * handing the copy to AddTheme. The copy, not the original, is checked, because AddTheme requires
 * the pictures to lie below the Theme.ini's own folder. ThemeFolderName and ThemeFolderFor pick
 * the target folder from the picture lines; InstallTheme skips copying when the Theme.ini already
 * lies in or below that folder. An existing folder is renamed aside by SetAside and comes back
 * unless Keep is reached, while a fresh copy is removed by a scope guard, so a refused install
 * undoes its copy. UninstallTheme runs RemoveTheme, then deletes user-data theme folders that no
 * remaining theme uses.
 */
#include "themes/ThemeInstall.h"

#include "platform/Errors.h"
#include "platform/FileNames.h"
#include "platform/TextLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <optional>

namespace {

const QString ThemesFolder = QStringLiteral("Themes");

// The user's data folder wins when it is set; with no user folder, themes go below the program
// folder.
QString DataRoot(const DataFolders& folders) {
    return folders.User.isEmpty() ? folders.Program : folders.User;
}

// Resolves links and "." or ".." so two spellings of one folder compare equal; the result is empty
// for a path that does not exist, which InstallTheme guards against before comparing.
QString Canonical(const QString& path) {
    return QFileInfo(path).canonicalFilePath();
}

// Whether the Theme.ini already lies in its theme folder of the user's or the program's data.
bool InstalledInPlace(const DataFolders& folders, const QString& themeFolder, const QString& name) {
    const QString here = Canonical(themeFolder);
    // Both roots are tried, so a folder in the program's data counts as in place even when a user
    // folder exists. Each root is joined to "Themes" with no separator, so it must carry its own
    // trailing one.
    for (const QString& root : {folders.User, folders.Program})
        if (!root.isEmpty() && !name.isEmpty() &&
            here == Canonical(root + ThemesFolder + QLatin1Char('/') + name))
            return true;
    return false;
}

void CopyFile(const QString& from, const QString& to) {
    QDir().mkpath(QFileInfo(to).absolutePath());
    // QFile::copy does not overwrite an existing file, so copying onto one already there fails;
    // CopyTheme skips existing pictures for this reason.
    if (!QFile::copy(from, to))
        throw IoError(
            QStringLiteral("Cannot copy %1 to %2.").arg(DisplayPath(from), DisplayPath(to)));
}

// Copies the Theme.ini and each picture its lines name below target from the same place below
// the Theme.ini's folder. A picture that is not there is left for the checks to name.
void CopyTheme(const QString& themeFile, const QByteArrayList& lines, const QString& root,
               const QString& target) {
    if (!QDir().mkpath(target))
        throw IoError(QStringLiteral("Cannot make the theme folder %1.").arg(DisplayPath(target)));
    CopyFile(themeFile, target + QStringLiteral("/Theme.ini"));
    const QDir source = QFileInfo(themeFile).absoluteDir();
    for (qsizetype i = 1; i < std::min<qsizetype>(lines.size(), ThemeBlockLines); ++i) {
        // Each line is resolved as the program resolves it later. Example: with root D/ and target
        // D/Themes/Blue, the line Themes/Blue/img/c.jpg gives D/Themes/Blue/img/c.jpg, copied from
        // img/c.jpg beside the Theme.ini.
        const QString file = QDir::cleanPath(ResourcePath(root, PathFromBytes(lines[i])));
        // A path outside the target is never written to; a picture already present, such as one
        // named on two lines, is copied only once.
        if (!IsBelowFolder(target, file) || QFileInfo::exists(file))
            continue;
        const QString from = source.filePath(QDir(target).relativeFilePath(file));
        if (QFileInfo(from).isFile())
            CopyFile(from, file);
    }
}

// A folder of the same name set aside while its replacement is checked.
class SetAside {
public:
    // Example: Data/Themes/Blue is renamed to Data/Themes/.Blue.replaced. A leftover aside folder
    // is removed first, because a rename cannot land on an existing folder.
    explicit SetAside(QString folder)
        : folder_(std::move(folder)),
          aside_(QFileInfo(folder_).absolutePath() + QStringLiteral("/.") +
                 QFileInfo(folder_).fileName() + QStringLiteral(".replaced")) {
        QDir(aside_).removeRecursively();
        if (!QDir().rename(folder_, aside_))
            throw IoError(
                QStringLiteral("Cannot replace the theme folder %1.").arg(DisplayPath(folder_)));
    }
    // Without Keep, the half-made replacement is deleted and the old folder renamed back; with
    // Keep, the old folder is deleted. The outcomes of these removals and the rename are ignored.
    ~SetAside() {
        if (kept_) {
            QDir(aside_).removeRecursively();
            return;
        }
        QDir(folder_).removeRecursively();
        QDir().rename(aside_, folder_);
    }
    SetAside(const SetAside&) = delete;
    SetAside& operator=(const SetAside&) = delete;
    void Keep() { kept_ = true; }

private:
    QString folder_, aside_;
    bool kept_ = false;
};

} // namespace

// Example: lines Themes\Blue\r.jpg and Themes/Blue/l.jpg give Blue. A line under Themes/Red, one
// with fewer than three parts such as Themes/x.jpg, or an absent line (read as empty) makes the
// result empty. "Themes" is compared case for case, and "." and ".." are refused so NAME cannot
// climb out of Themes.
QString ThemeFolderName(const QByteArrayList& lines) {
    QString name;
    for (qsizetype i = 1; i < ThemeBlockLines; ++i) {
        QString path = PathFromBytes(lines.value(i));
        path.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (parts.size() < 3 || parts[0] != ThemesFolder || parts[1] == QLatin1String(".") ||
            parts[1] == QLatin1String("..") || (!name.isEmpty() && parts[1] != name))
            return {};
        name = parts[1];
    }
    return name;
}

QString ThemeFolderFor(const DataFolders& folders, const QString& themeFile,
                       const QByteArrayList& lines) {
    QString name = ThemeFolderName(lines);
    if (name.isEmpty())
        name = QFileInfo(themeFile).absoluteDir().dirName();
    return QDir::cleanPath(DataRoot(folders) + ThemesFolder + QLatin1Char('/') + name);
}

InstallThemeResult InstallTheme(const QString& settingsFolder, const QString& themeFile,
                                const DataFolders& given, const ConfirmReplace& confirm) {
    // With no program folder given, the settings folder stands in for the data folders, as
    // AddTheme does.
    const DataFolders folders = given.Program.isEmpty() ? DataFolders(settingsFolder) : given;
    const QByteArrayList lines = ReadLineBytes(themeFile);
    const QString name = DecodeLine(lines.value(0));
    // An empty name is not looked up here; AddTheme's checks refuse it after the copy.
    if (!name.isEmpty() && !Control(settingsFolder, name))
        return InstallThemeResult::AlreadyExists;
    const QString themeFolder = QFileInfo(themeFile).absolutePath();
    const QString target = ThemeFolderFor(folders, themeFile, lines);
    // A Theme.ini in its folder, or anywhere inside the folder it would go to, is not copied
    // over itself.
    const QString here = Canonical(themeFolder), there = Canonical(target);
    // Installing in place keeps a folder from being copied into itself. there is empty while the
    // target does not exist yet, and then only InstalledInPlace can match.
    if (InstalledInPlace(folders, themeFolder, ThemeFolderName(lines)) ||
        (!there.isEmpty() && (here == there || IsBelowFolder(there, here))))
        return AddTheme(settingsFolder, themeFile, folders) == AddThemeResult::Added
                   ? InstallThemeResult::Added
                   : InstallThemeResult::AlreadyExists;
    std::optional<SetAside> replaced;
    if (QFileInfo::exists(target)) {
        // An absent confirm counts as no, so an existing folder is never replaced unasked.
        if (!confirm || !confirm(target))
            return InstallThemeResult::Kept;
        replaced.emplace(target);
    }
    // Removes a fresh copy on an AlreadyExists return or an exception; when an old folder was set
    // aside, SetAside's destructor deletes the copy and restores that folder instead.
    auto removeCopy = qScopeGuard([&] {
        if (!replaced)
            QDir(target).removeRecursively();
    });
    try {
        CopyTheme(themeFile, lines, DataRoot(folders), target);
        if (AddTheme(settingsFolder, target + QStringLiteral("/Theme.ini"), folders) !=
            AddThemeResult::Added)
            return InstallThemeResult::AlreadyExists;
    } catch (const KrelError& e) {
        // The message names the file the user chose, not the copy.
        QString message = e.Message;
        // Example: an error about D/Themes/Blue/Theme.ini is reported about
        // /media/stick/Blue/Theme.ini, the file the user chose.
        message.replace(DisplayPath(target + QStringLiteral("/Theme.ini")), DisplayPath(themeFile));
        // IoError keeps its kind; any other KrelError is thrown again as a plain KrelError
        // carrying the new message.
        if (dynamic_cast<const IoError*>(&e))
            throw IoError(message);
        throw KrelError(message);
    }
    // Only a fully added theme reaches this point: the copy stays, and the folder set aside is
    // deleted.
    removeCopy.dismiss();
    if (replaced)
        replaced->Keep();
    return InstallThemeResult::Added;
}

namespace {

// The folders in the user's data folder of the catalogue's blocks named name.
QStringList UserFoldersOf(const QByteArrayList& catalogue, const QString& name,
                          const DataFolders& folders) {
    QStringList found;
    // Only blocks whose picture lines all lie below one Themes/NAME yield a folder, and that
    // folder is always taken below the user's data folder.
    for (qsizetype first = 0; first < catalogue.size(); first += ThemeBlockLines) {
        const QByteArrayList block = catalogue.mid(first, ThemeBlockLines);
        const QString folder = ThemeFolderName(block);
        if (DecodeLine(block.first()) == name && !folder.isEmpty())
            found << QDir::cleanPath(folders.User + ThemesFolder + QLatin1Char('/') + folder);
    }
    return found;
}

bool AnyPictureIn(const QByteArrayList& catalogue, const DataFolders& folders,
                  const QString& folder) {
    for (qsizetype i = 0; i < catalogue.size(); ++i)
        if (i % ThemeBlockLines != 0 &&
            IsBelowFolder(folder, ProgramFile(folders, PathFromBytes(catalogue[i]))))
            return true;
    return false;
}

} // namespace

RemoveThemeResult UninstallTheme(const QString& settingsFolder, const QString& themeFile,
                                 const DataFolders& folders) {
    // The full first line, read as RemoveTheme reads it, so both look up the same name.
    const QString name = LineReader(themeFile).ReadLine();
    const QString catalogue = CataloguePath(settingsFolder);
    // The folders are found before RemoveTheme drops the blocks that name them; with no user
    // folder, no folder is deleted.
    const QStringList owned = folders.User.isEmpty()
                                  ? QStringList()
                                  : UserFoldersOf(ReadLineBytes(catalogue), name, folders);
    const RemoveThemeResult result = RemoveTheme(settingsFolder, themeFile);
    if (result.Dropped == 0 || owned.isEmpty())
        return result;
    // Read again after the removal, so a folder whose pictures another installed theme also uses
    // is kept.
    const QByteArrayList left = ReadLineBytes(catalogue);
    for (const QString& folder : owned)
        if (QFileInfo(folder).isDir() && !AnyPictureIn(left, folders, folder))
            QDir(folder).removeRecursively();
    return result;
}
