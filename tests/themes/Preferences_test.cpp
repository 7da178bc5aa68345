/*
 * Tests of the preferences window, driving TPreferences through its widgets with key clicks,
 * button clicks and scripted dialog answers. PrefsFixture writes a settings file and a one-theme
 * catalogue into a temporary folder, builds the window with ScriptedDialogs in place of real
 * dialogs, counts theme rereads through the callback and calls FormShow. The checks read back the
 * settings bytes, ListBox1's sizes, the shown messages and the accepted or finished signals, and
 * SizeFieldKey is also checked on its own as a table.
 */
#include "themes/ui/Preferences.h"

#include "platform/TextLines.h"
#include "tests/support/Fixtures.h"
#include "tests/support/ScriptedDialogs.h"
#include "themes/Settings.h"
#include "themes/SizeFields.h"
#include "themes/Themes.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

// Lets googletest print a QString in quotes when an expectation on one fails.
void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// As the tests show, a second line of 1 checks RadioButton2 and 0 checks RadioButton1, the third
// line is the text in Edit2, "kept" survives every rewrite, and the size lines follow "-".
const QByteArray Res = "1\r\n1\r\n7\r\nkept\r\n-\r\n1205x1795 - 10x15\r\n";

// Members are destroyed in reverse order, so prefs, which holds a pointer to dialogs, goes before
// dialogs and the folder.
struct PrefsFixture {
    TempProgramFolder program;
    ScriptedDialogs dialogs;
    int readThemes = 0;
    std::unique_ptr<TPreferences> prefs;

    // folders: where the program and the user's themes are; by default the program folder alone,
    // which also keeps the settings.
    explicit PrefsFixture(const DataFolders& folders = {}) {
        WriteBytes(SettingsPath(program.Path()), Res);
        // One theme named A with five picture lines, so adding A is reported as existing and
        // adding B makes two.
        WriteBytes(CataloguePath(program.Path()), JoinLines({"A", "r", "l", "c", "b", "p"}));
        AppContext context;
        // With no program folder given, the temporary folder is both program and settings folder;
        // otherwise it holds only the settings.
        context.ProgramFolder = folders.Program.isEmpty() ? program.Path() : folders.Program;
        context.SettingsFolder = folders.Program.isEmpty() ? QString() : program.Path();
        context.UserDataFolder = folders.User;
        context.Dialogs = &dialogs;
        // Counts each time the window asks for the themes to be read again.
        prefs = std::make_unique<TPreferences>(context, nullptr, [this] { ++readThemes; });
        // FormShow loads the settings into the widgets; SlideshowSettings calls it again to reload
        // from the file.
        prefs->FormShow();
    }
    // Reads the file straight from disk, so tests see exactly the bytes the window wrote.
    [[nodiscard]] QByteArray ResBytes() const {
        QFile f(SettingsPath(program.Path()));
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    [[nodiscard]] QStringList Sizes() const {
        QStringList list;
        for (int i = 0; i < prefs->ListBox1->count(); ++i)
            list << prefs->ListBox1->item(i)->text();
        return list;
    }
    // Each call writes Themes/<name>/ in the program folder and returns its Theme.ini.
    [[nodiscard]] QString ThemeFile(const QString& name) const {
        return WriteThemeFolder(program, name);
    }
    void SetSize(const QString& w, const QString& h) const {
        prefs->Edit4->setText(w);
        prefs->Edit3->setText(h);
    }
};

} // namespace

// Partners follow a factor of 1.5, truncated: width 1 gives 1, 1205 gives 1807 (1807.5), 6667
// gives 10000 and 9999 gives 14998, while height 150 gives width 100; a four-digit width refuses a
// fifth digit, and a letter, a space and the Arabic-Indic three are refused.
TEST(SizeFields, KeyTable) {
    struct Case {
        SizeField field;
        const char* text;
        QChar key;
        bool through;
        const char* fieldText; // nullptr: unchanged
        const char* partner;   // nullptr: unchanged
    };
    const Case cases[] = {
        {SizeField::Width, "", '1', true, nullptr, "1"},
        {SizeField::Width, "1", '2', true, nullptr, "18"},
        {SizeField::Width, "12", '0', true, nullptr, "180"},
        {SizeField::Width, "120", '5', true, nullptr, "1807"},
        {SizeField::Width, "1205", '1', false, nullptr, nullptr},
        {SizeField::Width, "1205", BackspaceKey, false, "120", "180"},
        {SizeField::Width, "666", '7', true, nullptr, "10000"},
        {SizeField::Width, "999", '9', true, nullptr, "14998"},
        {SizeField::Height, "", BackspaceKey, false, "", "0"},
        {SizeField::Height, "15", '0', true, nullptr, "100"},
        {SizeField::Height, "1", 'a', false, nullptr, nullptr},
        {SizeField::Height, "1", ' ', false, nullptr, nullptr},
        {SizeField::Height, "1", QChar(0x0663), false, nullptr, nullptr}, // Arabic-Indic 3
    };
    for (const Case& c : cases) {
        const SizeKeyOutcome out = SizeFieldKey(c.field, c.text, c.key);
        const std::string at = std::string(c.text) + " + " + QString(c.key).toStdString();
        EXPECT_EQ(out.LetThrough, c.through) << at;
        EXPECT_EQ(out.FieldText.has_value(), c.fieldText != nullptr) << at;
        // Guarded so that a missing optional, already reported just above, is never dereferenced.
        if (c.fieldText && out.FieldText) {
            EXPECT_EQ(*out.FieldText, c.fieldText) << at;
        }
        EXPECT_EQ(out.Partner.has_value(), c.partner != nullptr) << at;
        if (c.partner && out.Partner) {
            EXPECT_EQ(*out.Partner, c.partner) << at;
        }
    }
}

// keyClick sends real key events to Edit4 (width), so the window's key handling runs: each digit
// updates Edit3 (height) by the table above, and the refused fifth digit leaves it at "1807".
TEST(Preferences, TypingIntoTheSizeFieldsCouplesThem) {
    PrefsFixture f;
    QStringList heights;
    for (char digit : {'1', '2', '0', '5', '9'}) {
        QTest::keyClick(f.prefs->Edit4, digit);
        heights << f.prefs->Edit3->text();
    }
    EXPECT_EQ(f.prefs->Edit4->text(), "1205"); // the fifth digit is refused
    EXPECT_EQ(heights, (QStringList{"1", "18", "180", "1807", "1807"}));
    QTest::keyClick(f.prefs->Edit4, Qt::Key_Backspace);
    EXPECT_EQ(f.prefs->Edit4->text(), "120");
    EXPECT_EQ(f.prefs->Edit3->text(), "180");

    // Backspace in an empty height sets the width to "0", as the table's empty-height case gives.
    f.SetSize("77", "");
    QTest::keyClick(f.prefs->Edit3, Qt::Key_Backspace);
    EXPECT_EQ(f.prefs->Edit4->text(), "0");
    // A letter is refused, so the height stays empty.
    QTest::keyClick(f.prefs->Edit3, Qt::Key_X);
    EXPECT_EQ(f.prefs->Edit3->text(), "");

    f.SetSize("", "");
    QTest::keyClicks(f.prefs->Edit4, "6667");
    EXPECT_EQ(f.prefs->Edit3->text(), "10000");
    // SpeedButton1 adds the fields' size to ListBox1, and a valid one shows no message.
    f.prefs->SpeedButton1->click();
    EXPECT_TRUE(f.dialogs.Messages.isEmpty());
    EXPECT_EQ(f.Sizes().last(), "6667x10000 - 56x84");
}

TEST(Preferences, AddAndDeleteSizes) {
    PrefsFixture f;
    EXPECT_EQ(f.Sizes(), QStringList{"1205x1795 - 10x15"});
    // 66 x 99 is rejected with a message and Button8 stays disabled; the first valid add enables
    // it.
    f.SetSize("66", "99");
    f.prefs->SpeedButton1->click();
    EXPECT_EQ(f.dialogs.Messages.last(),
              (ShownMessage{"Invalid property value", MessageKind::Error, MessageButtons::Yes}));
    EXPECT_FALSE(f.prefs->Button8->isEnabled());
    f.SetSize("100", "150");
    f.prefs->SpeedButton1->click();
    EXPECT_EQ(f.Sizes().last(), "100x150 - 0x1");
    EXPECT_TRUE(f.prefs->Button8->isEnabled());
    EXPECT_EQ(f.prefs->Edit4->text(), "100"); // the fields keep their text

    f.SetSize("", "150"); // no number: the conversion error, nothing added
    f.prefs->SpeedButton1->click();
    EXPECT_EQ(f.dialogs.Messages.last().Kind, MessageKind::Error);
    EXPECT_EQ(f.Sizes().size(), 2);

    // Button8 is disabled first, to show that a delete with no selected row leaves it so while a
    // real delete enables it.
    f.prefs->Button8->setEnabled(false);
    f.prefs->ListBox1->setCurrentRow(-1);
    f.prefs->SpeedButton2->click();
    EXPECT_EQ(f.dialogs.Messages.last(),
              (ShownMessage{"Nothing is choosed", MessageKind::Warning, MessageButtons::Yes}));
    EXPECT_FALSE(f.prefs->Button8->isEnabled());
    f.prefs->ListBox1->setCurrentRow(0);
    f.prefs->SpeedButton2->click();
    EXPECT_EQ(f.Sizes(), QStringList{"100x150 - 0x1"});
    EXPECT_TRUE(f.prefs->Button8->isEnabled());
}

TEST(Preferences, ApplySizesWritesAfterTheSeparatorAndRefusesAnEmptyList) {
    PrefsFixture f;
    // With the list cleared, applying shows one message and leaves the file, Button8 and the
    // fields as they were.
    f.prefs->ListBox1->clear();
    f.SetSize("100", "150");
    f.prefs->Button8->setEnabled(true);
    f.prefs->Button8->click();
    EXPECT_EQ(f.dialogs.Messages.size(), 1);
    EXPECT_EQ(f.ResBytes(), Res);
    EXPECT_TRUE(f.prefs->Button8->isEnabled());
    EXPECT_EQ(f.prefs->Edit3->text(), "150");

    // After Button7, applying writes three size lines after "-", leaves the lines before it as
    // they were, disables Button8 and clears both fields.
    f.prefs->Button7->click();
    f.prefs->Button8->click();
    EXPECT_EQ(f.ResBytes(), "1\r\n1\r\n7\r\nkept\r\n-\r\n1205x1795 - 10x15\r\n"
                            "1500x2102 - 13x18\r\n2398x3602 - 20x30\r\n");
    EXPECT_FALSE(f.prefs->Button8->isEnabled());
    EXPECT_TRUE(f.prefs->Edit3->text().isEmpty());
    EXPECT_TRUE(f.prefs->Edit4->text().isEmpty());
}

TEST(Preferences, SlideshowSettings) {
    PrefsFixture f;
    // Res's second and third lines give RadioButton2 and "7"; Button5 applies these settings and
    // starts disabled.
    EXPECT_TRUE(f.prefs->RadioButton2->isChecked());
    EXPECT_EQ(f.prefs->Edit2->text(), "7");
    EXPECT_FALSE(f.prefs->Button5->isEnabled());
    QTest::keyClicks(f.prefs->Edit2, "1");
    EXPECT_FALSE(f.prefs->Button5->isEnabled()); // typing does not enable Apply

    f.prefs->Button6->click(); // Default, then Close: nothing written
    EXPECT_TRUE(f.prefs->RadioButton1->isChecked());
    EXPECT_EQ(f.prefs->Edit2->text(), "5");
    EXPECT_TRUE(f.prefs->Button5->isEnabled());
    // Button4 closes without writing, so the file is still Res and FormShow brings RadioButton2
    // back.
    f.prefs->Button4->click();
    EXPECT_EQ(f.ResBytes(), Res);
    f.prefs->FormShow();
    EXPECT_TRUE(f.prefs->RadioButton2->isChecked());
    EXPECT_FALSE(f.prefs->Button5->isEnabled());

    // UpDownUp adds one to Edit2 and enables Button5; at 120 it leaves the text as it is.
    f.prefs->UpDownUp->click();
    EXPECT_EQ(f.prefs->Edit2->text(), "8");
    EXPECT_TRUE(f.prefs->Button5->isEnabled());
    f.prefs->Edit2->setText("120");
    f.prefs->UpDownUp->click();
    EXPECT_EQ(f.prefs->Edit2->text(), "120");
    f.prefs->Edit2->setText("abc"); // stored as typed
    f.prefs->RadioButton1->click();
    f.prefs->Button5->click();
    // RadioButton1 is written as 0 and Edit2's text as it stands; applying disables Button5 again.
    EXPECT_EQ(f.ResBytes(), "1\r\n0\r\nabc\r\nkept\r\n-\r\n1205x1795 - 10x15\r\n");
    EXPECT_FALSE(f.prefs->Button5->isEnabled());
}

TEST(Preferences, BrowseKeepsTheLastChoiceAcrossACancel) {
    PrefsFixture f;
    f.dialogs.FileAnswers.enqueue("/somewhere/Theme.ini");
    f.prefs->Button1->click();
    EXPECT_EQ(f.prefs->Edit1->text(), "/somewhere/Theme.ini");
    EXPECT_EQ(f.dialogs.FileDialogs.last().Filter, "Theme.ini|Theme.ini");
    // Closing with Button4 clears Edit1, yet the next browse, which is cancelled, puts the last
    // choice back and opens the dialog on it.
    f.prefs->Button4->click();
    EXPECT_TRUE(f.prefs->Edit1->text().isEmpty());
    f.prefs->Button1->click(); // cancelled
    EXPECT_EQ(f.prefs->Edit1->text(), "/somewhere/Theme.ini");
    EXPECT_EQ(f.dialogs.FileDialogs.last().FileName, "/somewhere/Theme.ini");
}

TEST(Preferences, AddAndRemoveThemes) {
    PrefsFixture f;
    QSignalSpy closed(f.prefs.get(), &QDialog::accepted);
    // Button2 adds and Button3 removes the theme whose Theme.ini is in Edit1; only a success
    // accepts the window.
    f.prefs->Button2->click(); // nothing chosen: nothing happens
    EXPECT_EQ(f.readThemes, 0);

    f.prefs->Edit1->setText(f.ThemeFile("A"));
    f.prefs->Button2->click();
    EXPECT_EQ(f.dialogs.Texts(), QStringList{"Such theme already exists"});
    EXPECT_EQ(f.readThemes, 1);
    EXPECT_EQ(closed.count(), 0);

    f.prefs->Edit1->setText(f.ThemeFile("B"));
    f.prefs->Button2->click();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(f.readThemes, 2);
    EXPECT_EQ(ReadThemeCount(f.program.Path()), 2);

    f.prefs->Edit1->setText(f.ThemeFile("Z"));
    f.prefs->Button3->click();
    EXPECT_EQ(f.dialogs.Texts().last(), "There is no such theme");
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(f.readThemes, 3);

    f.prefs->Edit1->setText(f.ThemeFile("A"));
    f.prefs->Button3->click();
    EXPECT_EQ(closed.count(), 2);
    EXPECT_EQ(f.readThemes, 4);
    EXPECT_EQ(ReadInstalledThemes(f.program.Path()).first().Name, "B");

    // A Theme.ini that does not exist gives an error message and the window stays open.
    f.prefs->Edit1->setText(f.program.Path() + "missing/Theme.ini");
    f.prefs->Button2->click();
    EXPECT_EQ(f.dialogs.Messages.last().Kind, MessageKind::Error);
    EXPECT_EQ(closed.count(), 2);
}

// Esc closes the window as Close does (it used to be ignored), and writes nothing.
TEST(Preferences, EscapeClosesTheWindow) {
    PrefsFixture f;
    // The window must be shown so that Escape reaches it and isVisible can be checked afterwards.
    f.prefs->show();
    QSignalSpy closed(f.prefs.get(), &QDialog::finished);
    f.prefs->Edit1->setText("/somewhere/Theme.ini");
    f.prefs->RadioButton2->click();
    // The RadioButton2 change and Edit1's text are dropped: Edit1 is cleared and the file still
    // equals Res.
    QTest::keyClick(f.prefs.get(), Qt::Key_Escape);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(f.prefs->isVisible());
    EXPECT_TRUE(f.prefs->Edit1->text().isEmpty());
    EXPECT_EQ(f.ResBytes(), Res);
}

// A Theme.ini chosen from a download is copied into the user's data folder and installed from
// there; the window closes as after any install.
TEST(Preferences, AddsAThemeChosenFromAnywhere) {
    // Separate folders for the installed program, the user's data and the download; f.program then
    // holds only the settings and catalogue.
    TempProgramFolder installed, user, downloads;
    PrefsFixture f(DataFolders(installed.Path(), user.Path()));
    const QString chosen = WriteThemeFolder(downloads, "Garden");
    QSignalSpy closed(f.prefs.get(), &QDialog::accepted);
    f.prefs->Edit1->setText(chosen);
    f.prefs->Button2->click();
    // No message may be shown; the copy lands in the user's folder and the catalogue lists Garden
    // last.
    EXPECT_TRUE(f.dialogs.Messages.isEmpty()) << f.dialogs.Texts().join('\n').toStdString();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(QFileInfo::exists(user.Path() + "Themes/Garden/Cover.jpg"));
    EXPECT_EQ(ReadInstalledThemes(f.program.Path()).last().Name, "Garden");

    // Removing it removes the copy.
    f.prefs->Edit1->setText(chosen);
    // Removing by the download's Theme.ini still finds the copy in the user's folder and deletes
    // it.
    f.prefs->Button3->click();
    EXPECT_EQ(closed.count(), 2);
    EXPECT_FALSE(QFileInfo::exists(user.Path() + "Themes/Garden"));
}

TEST(Preferences, MissingSettingsFileLeavesTheSizeListEmpty) {
    TempProgramFolder program;
    ScriptedDialogs dialogs;
    AppContext context;
    context.ProgramFolder = program.Path();
    context.Dialogs = &dialogs;
    // Without FormShow or a settings file, the constructor alone leaves the list empty and shows
    // one message; an empty callback is accepted.
    TPreferences prefs(context, nullptr, {});
    EXPECT_EQ(prefs.ListBox1->count(), 0);
    EXPECT_EQ(dialogs.Messages.size(), 1);
}
