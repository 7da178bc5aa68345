/*
 * Classifies the program's arguments before anything else starts, and supplies the help and
 * version texts. A first argument that names a command decides the kind at once and leaves the
 * rest for that command to check. Otherwise every argument is scanned, so that --help or --version
 * anywhere wins, and an unknown double-dash option refuses the start.
 */
#include "app/CommandLine.h"

#include "app/StartOptions.h"

namespace {

// The options of a start of the windows; Qt takes its own (-platform, -style ...) with one dash.
const QStringList StartFlags = {QLatin1String(NoSplashOption)};
// All three map to the Output kind, so the first argument still tells them apart.
const QStringList OutputCommands = {QStringLiteral("--export-pages"), QStringLiteral("--print-pdf"),
                                    QStringLiteral("--print")};

} // namespace

QString UsageText() {
    return QStringLiteral(
        "usage: krel-album [--no-splash] [ALBUM.kpa]\n"
        "       krel-album COMMAND ...\n"
        "\n"
        "  ALBUM.kpa            open this album once the start window is up\n"
        "  --no-splash          show the start window without the seven-second splash\n"
        "  --help               print this text and exit\n"
        "  --version            print the version and exit\n"
        "\n"
        "Commands that need no display (messages on standard error, status 1 on failure):\n"
        "  --render SPREAD --screen WxH [--scale F] --out FILE.png ALBUM.kpa\n"
        "                       draw spread SPREAD as the album view shows it on a WxH screen\n"
        "  --export-pages ALBUM.kpa --size WxH [--quality 0..10] --out DIR/NAME\n"
        "                       save every page as a JPEG, as \"All page\" does\n"
        "  --print-pdf FILE.pdf ALBUM.kpa [--from P] [--to Q] [--copies N]\n"
        "                       print pages P to Q into a PDF on A4\n"
        "  --print QUEUE ALBUM.kpa [--from P] [--to Q] [--copies N]\n"
        "                       print pages P to Q to the print queue QUEUE\n");
}

QString VersionText() {
    // KREL_VERSION must expand to a string literal, as QStringLiteral takes only a literal.
    return QStringLiteral("krel-album %1\n").arg(QStringLiteral(KREL_VERSION));
}

CommandLine ReadCommandLine(const QStringList& arguments) {
    CommandLine line;
    // No arguments give a plain Start with an empty Problem.
    if (arguments.isEmpty())
        return line;
    const QString& first = arguments.front();
    if (first == QLatin1String("--help") || first == QLatin1String("-h"))
        line.Command = CommandLine::Kind::Help;
    else if (first == QLatin1String("--version"))
        line.Command = CommandLine::Kind::Version;
    else if (first == QLatin1String("--render"))
        line.Command = CommandLine::Kind::Render;
    else if (OutputCommands.contains(first))
        line.Command = CommandLine::Kind::Output;
    if (line.Command != CommandLine::Kind::Start)
        return line; // a command checks the rest of its own line
    for (const QString& argument : arguments) {
        // A later --help or --version is read again on its own, so "album.kpa --help" prints the
        // usage; whichever of them comes first wins. "-h" counts only as the first argument.
        if (argument == QLatin1String("--help") || argument == QLatin1String("--version"))
            return ReadCommandLine({argument});
        // Single-dash arguments, left to Qt, and album paths pass; an unknown option met before
        // any --help refuses the line.
        if (argument.startsWith(QLatin1String("--")) && !StartFlags.contains(argument)) {
            line.Command = CommandLine::Kind::Refused;
            line.Problem = QStringLiteral("krel-album: unknown option '%1'\n"
                                          "Try 'krel-album --help' for the options.\n")
                               .arg(argument);
            return line;
        }
    }
    return line;
}
