#include "app/ui/StartUp.h"

#include "album/Album.h"
#include "album/AppContext.h"
#include "app/AlbumOpening.h"
#include "app/CommandLine.h"
#include "app/ProgramSetup.h"
#include "app/StartOptions.h"
#include "app/ui/GuardedApplication.h"
#include "app/ui/LaterStartAlbums.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PrBar.h"
#include "app/ui/Splash.h"
#include "output/ui/HeadlessCommands.h"
#include "output/ui/OutputCommands.h"
#include "pictures/PictureMemory.h"
#include "platform/DesktopOpen.h"
#include "platform/DisplayReach.h"
#include "platform/FileTypeRegistration.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "platform/SoundThread.h"
#include "platform/ui/GenericErrors.h"
#include "platform/ui/InstanceChannel.h"
#include "platform/ui/QtDialogService.h"
#include "themes/ui/Preferences.h"
#include "themes/ui/Wizard.h"
#include "view/HeadlessView.h"
#include "view/ui/TGraph.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

const QString ApplicationTitle = QStringLiteral("The Krel - Digital album");
constexpr qint64 SplashMs = 7000;
// At exit the program waits for sounds still playing; a sound thread gives up on its own after
// its sound's length and a little more, so this bound is only met when audio hangs.
constexpr int SoundExitWaitMs = 30000;
// How long a later start waits for the running copy to take its request to come to the front.
constexpr int LaterStartWaitMs = 2000;

// Every window of the program, created once at start-up in this order and kept for the whole run
// (the splash until the start-up wait ends). The progress window is made before them.
struct ProgramWindows {
    std::unique_ptr<TMain> Main;
    std::unique_ptr<TWizard> Wizard;
    std::unique_ptr<TGraph> Graph;
    std::unique_ptr<TPreferences> Preferences;
    std::unique_ptr<TSplash> Splash;
};

// Step 10: each window's creation handler runs here, in the program's order: start window,
// wizard, album view (which makes the add-folder dialog and the note editor with its editing
// commands), preferences, and last the splash, visible from its creation. The save-as-picture
// window takes its place between the album view and the preferences.
// The windows that the start window opens are its own, so window managers keep them above it.
void CreateWindows(ProgramWindows& windows, const AppContext& context) {
    windows.Main = std::make_unique<TMain>(context);
    QWidget* main = windows.Main.get();
    windows.Wizard = std::make_unique<TWizard>(context, main, main);
    windows.Graph = std::make_unique<TGraph>(context, QSize(), main, MakeOutputCommands);
    windows.Preferences = std::make_unique<TPreferences>(
        context, main, [&windows] { windows.Wizard->ReadThemes(); }, main);
    windows.Splash = std::make_unique<TSplash>(SplashPicture(context.ProgramFolder));
}

// Step 16: the windows go in the reverse order of their creation.
void DestroyWindows(ProgramWindows& windows) {
    windows.Splash.reset();
    windows.Preferences.reset();
    windows.Graph.reset();
    windows.Wizard.reset();
    windows.Main.reset();
}

// The context's calls into windows; they look the windows up when called, since every window
// keeps its own copy of the context made before the windows exist.
void ConnectWindows(AppContext& context, ProgramWindows& windows) {
    context.ShowAlbumView = [&windows] { windows.Graph->ShowModal(); };
    context.CloseWizard = [&windows] {
        if (windows.Wizard && windows.Wizard->isVisible())
            windows.Wizard->close();
    };
}

// What the start window's buttons open, and the album loader that step 14 calls.
MainActions StartWindowActions(ProgramWindows& windows, AlbumOpening& opening) {
    MainActions actions;
    actions.ThemeCount = [&windows] { return windows.Wizard->ThemeCount(); };
    actions.ThemesProblem = [&windows] { return windows.Wizard->CatalogueProblem(); };
    actions.ShowWizard = [&windows] { windows.Wizard->exec(); };
    actions.ShowPreferences = [&windows] { windows.Preferences->exec(); };
    actions.OpenAlbum = [&opening](const QString& path) { (void)opening.Open(path); };
    return actions;
}

// The window a later start brings to the front: the innermost modal one, else the splash
// during the start-up wait, else the start window.
QWidget* FrontWindow(const ProgramWindows& windows) {
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (windows.Splash && windows.Splash->isVisible())
        return windows.Splash.get();
    return windows.Main && windows.Main->isVisible() ? windows.Main.get() : nullptr;
}

void BringToFront(QWidget* window) {
    if (!window)
        return;
    // Out of the task bar, keeping a full-screen state.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

// Step 11: lets window events run until the start time lies at least SplashMs behind.
void WaitOutSplash(const QElapsedTimer& started) {
    const qint64 remaining = SplashMs - started.elapsed();
    if (remaining <= 0)
        return;
    QEventLoop wait;
    QTimer::singleShot(static_cast<int>(remaining), &wait, &QEventLoop::quit);
    wait.exec();
}

// The token a desktop hands a program it starts so that its window may take the focus: on
// Wayland XDG_ACTIVATION_TOKEN, on X11 DESKTOP_STARTUP_ID.
QByteArray ActivationToken() {
    const QByteArray wayland = qgetenv("XDG_ACTIVATION_TOKEN");
    return wayland.isEmpty() ? qgetenv("DESKTOP_STARTUP_ID") : wayland;
}

// A later start's token, used by the running copy's next raise. Qt's Wayland windows activate
// with the token in XDG_ACTIVATION_TOKEN; an X11 window manager raises on request anyway.
void UseActivationToken(const QByteArray& token) {
    if (!token.isEmpty() && QGuiApplication::platformName() == QLatin1String("wayland"))
        qputenv("XDG_ACTIVATION_TOKEN", token);
}

// The album a later start was asked to open, as an absolute path: the running copy has a
// working folder of its own.
QString LaterStartAlbum(const QStringList& arguments) {
    const QString album = CommandLineAlbum(ParseStartArguments(arguments));
    return album.isEmpty() ? album : QFileInfo(album).absoluteFilePath();
}

LaterStartAlbums::Hooks LaterStartHooks(ProgramWindows& windows, const AlbumSession& session,
                                        const MainActions& actions, DialogService& dialogs) {
    LaterStartAlbums::Hooks hooks;
    hooks.Started = [&windows] { return windows.Main && windows.Main->isVisible(); };
    hooks.AlbumViewOpen = [&windows] { return windows.Graph && windows.Graph->isVisible(); };
    hooks.ModalDialogOpen = [&windows] {
        QWidget* modal = QApplication::activeModalWidget();
        return modal && modal != windows.Graph.get();
    };
    hooks.Shows = [&session](const QString& album) {
        return !session.AlbumFile.isEmpty() && QFileInfo(session.AlbumFile).canonicalFilePath() ==
                                                   QFileInfo(album).canonicalFilePath();
    };
    hooks.LeaveAlbumView = [&windows] { return windows.Graph->EndSession(); };
    hooks.Open = [&actions, &dialogs](const QString& album) {
        if (actions.OpenAlbum)
            RunGuarded(&dialogs, [&] { actions.OpenAlbum(album); });
    };
    return hooks;
}

QString ProgramFilePath() {
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

} // namespace

int RunProgram(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Help, the version and a refused option touch no window and no file.
    const CommandLine line = ReadCommandLine(arguments);
    switch (line.Command) {
    case CommandLine::Kind::Help:
        std::fputs(qPrintable(UsageText()), stdout);
        return 0;
    case CommandLine::Kind::Version:
        std::fputs(qPrintable(VersionText()), stdout);
        return 0;
    case CommandLine::Kind::Refused:
        std::fputs(qPrintable(line.Problem), stderr);
        return RefusedStatus;
    default:
        break;
    }
    ReturnFreedPicturesToSystem();
    // Headless commands run before, and without, the single instance and the windows, with the
    // same folders, settings and limits as the windows.
    if (line.Command == CommandLine::Kind::Output)
        return RunHeadlessCommand(argc, argv, PrepareProgram(GetPath()));
    if (line.Command == CommandLine::Kind::Render)
        return RunRenderCommand(argc, argv, PrepareProgram(GetPath()));
    // Without a window system Qt would abort; nothing is written before this is known.
    if (!DisplayReachable()) {
        std::fputs(NoDisplayMessage, stderr);
        return 1;
    }
    // 1. Only one copy runs for each user: a later start asks the running copy to come to the
    // front, with the token its desktop gave it for that, passes on the album it was asked to
    // open, and ends here, showing nothing.
    SingleInstance marker;
    if (!marker.TryAcquire()) {
        QCoreApplication later(argc, argv);
        (void)InstanceChannel::AskToRaise(marker.ChannelPath(), LaterStartWaitMs, ActivationToken(),
                                          LaterStartAlbum(arguments));
        return 0;
    }
    // 2. The album file type, refreshed on every start of the first copy unless the installed
    // system files already register this program.
    RegisterFileTypeWhereMissing(QStringLiteral("kpa"), ProgramFilePath());
    // 4. The application (Qt takes its own options out of the arguments first, so step 3 follows).
    GuardedApplication app(argc, argv);
    QApplication::setApplicationDisplayName(ApplicationTitle);
    QApplication::setWindowIcon(QIcon(GetPath() + QStringLiteral("GraphicRes/Icon.png")));
    QApplication::setQuitOnLastWindowClosed(false);
    // 3. The album named on the command line.
    const StartOptions options = ParseStartArguments(QApplication::arguments().mid(1));
    // 5. The start time of the splash wait.
    QElapsedTimer started;
    started.start();

    QtDialogService dialogs;
    app.SetErrorDialogs(&dialogs);
    AlbumSession session;
    SoundFlags sounds;
    // 6. The progress window, not shown.
    TPrBar prBar;
    AppContext context = PrepareProgram(GetPath());
    context.Dialogs = &dialogs;
    context.ProgressWindow = &prBar;
    context.Session = &session;
    context.Sounds = &sounds;
    context.OpenDocument = OpenWithDesktop;
    ProgramWindows windows;
    ConnectWindows(context, windows);
    AlbumOpening opening(context);
    MainActions actions;
    LaterStartAlbums laterAlbums(LaterStartHooks(windows, session, actions, dialogs));
    InstanceChannel channel;
    channel.Listen(marker.ChannelPath());
    QObject::connect(&channel, &InstanceChannel::RaiseRequested,
                     [&](const QByteArray& token, const QString& album) {
                         UseActivationToken(token);
                         BringToFront(FrontWindow(windows));
                         laterAlbums.Take(album);
                     });

    // 7. The start-up sound plays during the splash.
    sounds.Start = true;
    StartListTherd(sounds, context.ProgramFolder, false);
    // 8.
    QCoreApplication::processEvents();
    // 9, 10. No window shows by itself except the splash.
    CreateWindows(windows, context);
    actions = StartWindowActions(windows, opening);
    windows.Main->SetActions(actions);
    QObject::connect(windows.Main.get(), &TMain::Closed, &app, &QCoreApplication::quit);
    dialogs.SetParentWindow(windows.Main.get());
    // 11, 12.
    if (!options.NoSplash)
        WaitOutSplash(started);
    windows.Splash.reset();
    // 13.
    windows.Main->show();
    // 14. Returns when the album view opened on it is closed.
    const QString album = CommandLineAlbum(options);
    if (!album.isEmpty() && actions.OpenAlbum)
        RunGuarded(&dialogs, [&] { actions.OpenAlbum(album); });
    // 15.
    const int exitCode = QApplication::exec();
    // 16. The marker is released when it goes out of scope.
    DestroyWindows(windows);
    if (!sounds.Running.WaitForNone(SoundExitWaitMs))
        std::_Exit(exitCode); // a sound thread still holds the flags: do not free them under it
    return exitCode;
}
