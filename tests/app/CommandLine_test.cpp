/*
 * Tests the command line in three ways: how each argument list maps to one command kind, that the
 * usage text names every option, and how the built program answers when started with no display
 * and an empty home folder. ReadCommandLine is called directly for the mapping. The last test
 * instead starts the executable as a separate process and checks its exit code, standard output
 * and standard error.
 */
#include "app/CommandLine.h"
#include "tests/support/Fixtures.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using Kind = CommandLine::Kind;

TEST(CommandLine, EachLineIsOneCommand) {
    struct Case {
        QStringList arguments;
        Kind command;
    };
    // "--help" anywhere makes the line Help, even after a file. "--nosplash", which lacks the
    // inner dash, and "--fullscreen" are Refused.
    const Case cases[] = {
        {{}, Kind::Start},
        {{"a.kpa"}, Kind::Start},
        {{"--no-splash", "a.kpa"}, Kind::Start},
        {{"a.kpa", "-platform", "xcb"}, Kind::Start}, // Qt's own options keep one dash
        {{"--help"}, Kind::Help},
        {{"-h"}, Kind::Help},
        {{"a.kpa", "--help"}, Kind::Help},
        {{"--version"}, Kind::Version},
        {{"--render", "0", "--screen", "800x600", "--out", "a.png", "a.kpa"}, Kind::Render},
        {{"--export-pages", "a.kpa"}, Kind::Output},
        {{"--print-pdf", "a.pdf", "a.kpa"}, Kind::Output},
        {{"--print", "Office", "a.kpa"}, Kind::Output},
        {{"--nosplash"}, Kind::Refused},
        {{"a.kpa", "--fullscreen"}, Kind::Refused},
    };
    for (const Case& c : cases) {
        const CommandLine line = ReadCommandLine(c.arguments);
        EXPECT_EQ(line.Command, c.command) << c.arguments.join(' ').toStdString();
        // Problem is empty exactly when the command is not Refused.
        EXPECT_EQ(line.Problem.isEmpty(), c.command != Kind::Refused);
    }
    // The problem text names the refused option in quotes.
    EXPECT_TRUE(ReadCommandLine({"--fullscreen"}).Problem.contains("'--fullscreen'"));
}

TEST(CommandLine, UsageNamesEveryOptionAndCommand) {
    // "--print " keeps its trailing space, because "--print" alone would match inside
    // "--print-pdf" and pass even if the plain option were not listed.
    for (const char* option : {"--no-splash", "--help", "--version", "--render", "--export-pages",
                               "--print-pdf", "--print "})
        EXPECT_TRUE(UsageText().contains(option)) << option;
}

// The program itself, with no display and a home of its own: help and the version print and end
// at once, a refused option ends with status 2 and a start without a display with 1 and a
// message, before any file is written.
TEST(CommandLine, TheProgramAnswersWithoutADisplayAndTouchesNothing) {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no display variables or platform set, no window can open. Without the XDG folders,
    // per-user config, data and cache paths default under HOME, the empty temporary folder checked
    // at the end.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME",
                             "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        env.remove(name);
    env.insert("HOME", home.path());
    struct Case {
        QStringList arguments;
        int status;
        QString out;
        QString err;
    };
    const Case cases[] = {
        {{"--help"}, 0, "usage: krel-album", ""},
        {{"--version"}, 0, "krel-album 1.0", ""},
        {{"--no-such-option", "a.kpa"}, 2, "", "unknown option '--no-such-option'"},
        {{"--no-splash", "a.kpa"}, 1, "", "krel-album: no display"},
    };
    for (const Case& c : cases) {
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(KREL_PROGRAM_DIR "/krel-album", c.arguments);
        // Ten seconds at most, so a program that hangs fails this test rather than stalling the
        // run.
        ASSERT_TRUE(program.waitForFinished(10'000)) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.status);
        const QString out = QString::fromUtf8(program.readAllStandardOutput());
        const QString err = QString::fromUtf8(program.readAllStandardError());
        // An empty expectation means the stream must be empty; otherwise standard output must
        // start with the text and standard error must contain it.
        EXPECT_TRUE(c.out.isEmpty() ? out.isEmpty() : out.startsWith(c.out)) << out.toStdString();
        EXPECT_TRUE(c.err.isEmpty() ? err.isEmpty() : err.contains(c.err)) << err.toStdString();
    }
    // Hidden entries are listed too, so a dot folder created under HOME would be caught.
    EXPECT_TRUE(QDir(home.path())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .isEmpty());
}
