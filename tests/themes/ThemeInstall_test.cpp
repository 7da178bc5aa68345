#include "themes/ThemeInstall.h"

#include "platform/Errors.h"
#include "platform/ProgramFolder.h"
#include "platform/TextLines.h"
#include "tests/support/Fixtures.h"
#include "themes/Settings.h"
#include "themes/Themes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <gtest/gtest.h>

void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

const char* const Roles[] = {"Right", "Left", "Cover", "Back", "Preview"};

// An installed program folder, the user's data folder beside it, the settings folder and a
// downloads folder that holds themes as they come: Garden/Theme.ini beside its pictures.
struct Install {
    TempProgramFolder program, user, settings, downloads;
    int asked = 0;
    bool replace = false;
    Install() {
        WriteBytes(SettingsPath(settings.Path()), "0\r\n0\r\n5\r\n-\r\n1205x1795 - 10x15\r\n");
        WriteBytes(CataloguePath(settings.Path()), "");
    }
    [[nodiscard]] DataFolders Installed() const { return {program.Path(), user.Path()}; }
    [[nodiscard]] DataFolders Writable() const { return DataFolders(program.Path()); }
    // A theme folder named folder whose Theme.ini names its pictures below Themes\<lines>\.
    QString Download(const QString& folder, const QString& name, const QString& lines) {
        QByteArray block = name.toUtf8() + "\r\n";
        for (const char* role : Roles) {
            WritePicture(downloads.File(QStringLiteral("%1/%2.jpg").arg(folder, role)), 40, 30);
            block += QStringLiteral("Themes\\%1\\%2.jpg\r\n").arg(lines, role).toUtf8();
        }
        return WriteBytes(downloads.File(folder + "/Theme.ini"), block);
    }
    InstallThemeResult Add(const QString& themeFile, const DataFolders& folders) {
        return InstallTheme(settings.Path(), themeFile, folders, [this](const QString&) {
            ++asked;
            return replace;
        });
    }
    [[nodiscard]] QStringList Names() const {
        QStringList names;
        for (const TThemes& t : ReadInstalledThemes(settings.Path()))
            names << t.Name;
        return names;
    }
};

} // namespace

TEST(ThemeInstall, TheFolderIsTheOneThePictureLinesShare) {
    const auto lines = [](const QStringList& paths) {
        QByteArrayList out{"Name"};
        for (const QString& p : paths)
            out << p.toUtf8();
        return out;
    };
    const QString g = "Themes\\Garden\\a.jpg";
    const struct {
        const char* what;
        QByteArrayList lines;
        QString name;
    } cases[] = {
        {"all in one folder", lines({g, g, g, g, g}), "Garden"},
        {"leading separator, subfolder",
         lines({"\\Themes\\Garden\\sub\\a.jpg", g, g, "/Themes/Garden/b.jpg", g}), "Garden"},
        {"two folders", lines({g, g, "Themes\\Sea\\a.jpg", g, g}), ""},
        {"not below Themes", lines({"Other\\Garden\\a.jpg", g, g, g, g}), ""},
        {"leads up", lines({"Themes\\..\\a.jpg", g, g, g, g}), ""},
        {"a picture line missing", lines({g, g, g, g}), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ThemeFolderName(c.lines), c.name) << c.what;
}

// Beside an installed program the theme is copied into the user's data folder, and into the
// program folder when that may be rewritten; the download itself is left as it was.
TEST(ThemeInstall, AThemeFromAnywhereIsCopiedWhereTheProgramFindsIt) {
    const struct {
        const char* what;
        bool installed;
    } cases[] = {{"installed program", true}, {"program folder", false}};
    for (const auto& c : cases) {
        Install t;
        const DataFolders folders = c.installed ? t.Installed() : t.Writable();
        const QString chosen = t.Download("Garden", "Garden", "Garden");
        ASSERT_EQ(t.Add(chosen, folders), InstallThemeResult::Added) << c.what;
        const QString root = c.installed ? t.user.Path() : t.program.Path();
        EXPECT_TRUE(QFileInfo::exists(root + "Themes/Garden/Theme.ini")) << c.what;
        for (const char* role : Roles)
            EXPECT_EQ(ProgramFile(folders, QStringLiteral("Themes\\Garden\\%1.jpg").arg(role)),
                      root + QStringLiteral("Themes/Garden/%1.jpg").arg(role))
                << c.what;
        EXPECT_EQ(t.Names(), QStringList{"Garden"}) << c.what;
        EXPECT_TRUE(QFileInfo::exists(chosen)) << c.what;
        EXPECT_EQ(t.asked, 0) << c.what;
        if (c.installed) {
            EXPECT_FALSE(QFileInfo::exists(t.program.Path() + "Themes/Garden")) << c.what;
        }
    }
}

// The folder's name comes from the Theme.ini's lines, whatever the download's folder is called;
// a theme already in its place installs from there; an installed name copies nothing.
TEST(ThemeInstall, InstallsInPlaceAndRefusesAnInstalledNameBeforeCopying) {
    Install t;
    ASSERT_EQ(t.Add(t.Download("garden-1.0", "Garden", "Garden"), t.Installed()),
              InstallThemeResult::Added);
    EXPECT_TRUE(QFileInfo::exists(t.user.Path() + "Themes/Garden/Cover.jpg"));

    EXPECT_EQ(t.Add(t.Download("Again", "Garden", "Other"), t.Installed()),
              InstallThemeResult::AlreadyExists);
    EXPECT_FALSE(QFileInfo::exists(t.user.Path() + "Themes/Other"));

    const QString shipped = WriteThemeFolder(t.program, "Sea");
    EXPECT_EQ(t.Add(shipped, t.Installed()), InstallThemeResult::Added);
    EXPECT_FALSE(QFileInfo::exists(t.user.Path() + "Themes/Sea")) << "installed where it is";
    // One put in the user's theme folder by hand installs where it is too, even when its lines
    // name another folder (the checks then refuse it, naming the lines).
    EXPECT_EQ(t.Add(WriteThemeFolder(t.user, "Pond"), t.Installed()), InstallThemeResult::Added);
    const QString stray =
        WriteBytes(t.user.File("Themes/Stray/Theme.ini"), "Stray\r\nThemes\\Pond\\Left.jpg\r\n");
    EXPECT_THROW((void)t.Add(stray, t.Installed()), KrelError);
    EXPECT_TRUE(QFileInfo::exists(stray));
    EXPECT_EQ(t.Names(), (QStringList{"Garden", "Sea", "Pond"}));
    EXPECT_EQ(t.asked, 0);
}

// A folder of the same name is replaced only when the user says so; a theme that fails its
// checks leaves no copy behind and gives the replaced folder back.
TEST(ThemeInstall, AFolderOfTheSameNameAsksAndARefusedThemeLeavesNothing) {
    Install t;
    const QString old = WritePicture(t.user.File("Themes/Garden/Cover.jpg"), 10, 10);
    const QString chosen = t.Download("Garden", "Garden", "Garden");
    EXPECT_EQ(t.Add(chosen, t.Installed()), InstallThemeResult::Kept);
    EXPECT_EQ(t.asked, 1);
    EXPECT_EQ(QDir(t.user.Path() + "Themes/Garden").entryList(QDir::Files),
              QStringList{"Cover.jpg"});
    EXPECT_TRUE(t.Names().isEmpty());

    QFile::remove(t.downloads.File("Garden/Back.jpg"));
    t.replace = true;
    try {
        (void)t.Add(chosen, t.Installed());
        ADD_FAILURE() << "installed without its back cover";
    } catch (const KrelError& e) {
        EXPECT_TRUE(e.Message.startsWith("The theme " + chosen + " cannot be installed"))
            << e.Message.toStdString();
        EXPECT_TRUE(e.Message.contains("line 5 (back cover)")) << e.Message.toStdString();
    }
    EXPECT_EQ(QDir(t.user.Path() + "Themes/Garden").entryList(QDir::Files),
              QStringList{"Cover.jpg"})
        << "the folder it replaced is back";
    EXPECT_EQ(QDir(t.user.Path() + "Themes")
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Garden"});
    EXPECT_TRUE(t.Names().isEmpty());

    (void)t.Download("Garden", "Garden", "Garden");
    EXPECT_EQ(t.Add(chosen, t.Installed()), InstallThemeResult::Added);
    EXPECT_EQ(QDir(t.user.Path() + "Themes/Garden").entryList(QDir::Files).size(), 6);
    EXPECT_EQ(QImage(old).size(), QSize(40, 30)) << "replaced";
}

// Removing a theme removes the folder it was copied to in the user's data folder; a theme of the
// program folder keeps its files.
TEST(ThemeInstall, RemovingAUserThemeRemovesItsFolder) {
    Install t;
    const QString garden = t.Download("Garden", "Garden", "Garden");
    ASSERT_EQ(t.Add(garden, t.Installed()), InstallThemeResult::Added);
    const QString sea = WriteThemeFolder(t.program, "Sea");
    ASSERT_EQ(t.Add(sea, t.Installed()), InstallThemeResult::Added);

    EXPECT_EQ(UninstallTheme(t.settings.Path(), garden, t.Installed()).Dropped, 1);
    EXPECT_FALSE(QFileInfo::exists(t.user.Path() + "Themes/Garden"));
    EXPECT_TRUE(QFileInfo::exists(garden)) << "the download stays";
    EXPECT_EQ(UninstallTheme(t.settings.Path(), sea, t.Installed()).Dropped, 1);
    EXPECT_TRUE(QFileInfo::exists(sea));
    EXPECT_TRUE(t.Names().isEmpty());
    EXPECT_EQ(UninstallTheme(t.settings.Path(), sea, t.Installed()).Present, false);
}
