#pragma once

#include <QString>
#include <QStringList>

// What a command line (the arguments after the program name) asks of the program. Decided before
// any window, application object or file is touched, so that --help works without a display and a
// mistyped option changes nothing.
struct CommandLine {
    enum class Kind {
        Start,   // the windows, with the album of Arguments' first entry when it names one
        Help,    // --help: the usage on standard output
        Version, // --version
        Render,  // --render: the album view drawn into a PNG
        Output,  // --export-pages, --print-pdf, --print: pages written or printed
        Refused, // an option the program does not know: Problem says which
    } Command = Kind::Start;
    QString Problem;
};

// The options and commands, one line each, as --help prints them.
[[nodiscard]] QString UsageText();
[[nodiscard]] QString VersionText();

[[nodiscard]] CommandLine ReadCommandLine(const QStringList& arguments);

// Exit status of a refused command line (standard error has said why).
inline constexpr int RefusedStatus = 2;
