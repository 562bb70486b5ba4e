#include "platform/qt/application.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QApplication>
#include <QLibraryInfo>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QString>
#include <QWidget>
#ifdef FUSEN_HAVE_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "platform/qt/display_guard.h"
#include "platform/qt/session_bus.h"

namespace platform {

namespace {

// The write end of the self-pipe. A signal handler can reach nothing but a global; it is set once
// while the Application is built and cleared when it goes.
volatile std::sig_atomic_t gSignalFd = -1;

extern "C" void onTerminationSignal(int sig) {
    const int saved = errno;
    const int fd = gSignalFd;
    if (fd >= 0) {
        const unsigned char b = static_cast<unsigned char>(sig);
        // Nothing to do when the pipe is full: a close is already on its way.
        [[maybe_unused]] ssize_t n = ::write(fd, &b, 1);
    }
    errno = saved;
}

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The application whose display is watched. Qt ends the process with exit() when the connection
// to the X server breaks, and an exit handler, like a signal handler, can reach nothing but a
// global; set while the application runs its loop.
Application* gWatched = nullptr;

}  // namespace

void Application::onProcessExit() {
    if (gWatched) gWatched->exitWithoutDisplay();
}

void PreferX11(bool waylandDisplay, bool x11Display) {
    if (!waylandDisplay || !x11Display) return;
    const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
    // A desktop that sets "wayland" for every Qt program would put the memos wherever the
    // compositor likes; anything else was chosen for a reason and stays.
    if (chosen.isEmpty() || chosen.startsWith("wayland")) qputenv("QT_QPA_PLATFORM", "xcb");
}

void PreferX11FromEnvironment() {
    PreferX11(!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"), !qEnvironmentVariableIsEmpty("DISPLAY"));
}

bool InstallJapaneseTranslation(QApplication& app, QTranslator& translator) {
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator.load(QStringLiteral("qtbase_ja"), dir)) return false;
    return app.installTranslator(&translator);
}

Application::Application(int& argc, char** argv) {
    PreferX11FromEnvironment();
    SettleSessionBusAddress();
    // Painting into shared memory makes Qt ask the X server for a round trip before each repaint
    // (the server might still be reading the last one): two more wake-ups for every new clock
    // text. The program's windows are small; their pixels go through the socket for less.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    {
        const DisplayGuard noDisplay(argc, argv);
        app_ = std::make_unique<QApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QString::fromLatin1(kDesktopName));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopName));
    // The control bar ends the program itself (after saving); memo windows alone keep nothing alive.
    app_->setQuitOnLastWindowClosed(false);
    InstallJapaneseTranslation(*app_, translator_);

    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, pipe_) == 0) {
        gSignalFd = pipe_[1];
        notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated, &context_, [this] { readSignalPipe(); });
        struct sigaction sa {};
        sa.sa_handler = onTerminationSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        for (int sig : kTerminationSignals) ::sigaction(sig, &sa, nullptr);
    }

    QObject::connect(app_.get(), &QGuiApplication::commitDataRequest, &context_,
                     [this](QSessionManager& m) { commitDataRequested(m); });
    // Whatever else makes the application quit (the session manager's "die", a call of quit
    // elsewhere) still goes through the program's close first.
    QObject::connect(app_.get(), &QCoreApplication::aboutToQuit, &context_, [this] { runClose(); });
}

Application::~Application() {
    if (gWatched == this) gWatched = nullptr;
    if (pipe_[1] >= 0) {
        struct sigaction sa {};
        sa.sa_handler = SIG_DFL;
        sigemptyset(&sa.sa_mask);
        for (int sig : kTerminationSignals) ::sigaction(sig, &sa, nullptr);
        gSignalFd = -1;
    }
    notifier_.reset();
    for (int& fd : pipe_) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
}

void Application::setShutdownHandlers(std::function<void()> closeProgram, std::function<void()> commitData) {
    closeProgram_ = std::move(closeProgram);
    commitData_ = std::move(commitData);
}

void Application::setDisplayLostHandler(std::function<void()> saveWithoutWindows) {
    displayLost_ = std::move(saveWithoutWindows);
}

int Application::exec() {
    if (endRequested_) return 0;
    watchDisplay();
    running_ = true;
    const int rc = app_->exec();
    running_ = false;
    return rc;
}

void Application::requestClose() {
    runClose();
    endRequested_ = true;
    if (running_) {
        // Ends the nested loops of open dialogs as well.
        QCoreApplication::quit();
        return;
    }
    // Qt ignores quit() before its loop runs; a box of the start-up would keep waiting.
    for (int i = 0; i < 16; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->close()) break;
    }
}

void Application::watchDisplay() {
#ifdef FUSEN_HAVE_XCB
    auto* x11 = app_->nativeInterface<QNativeInterface::QX11Application>();
    displayConnection_ = x11 ? x11->connection() : nullptr;
    if (!displayConnection_) return;
    gWatched = this;
    // Registered only now, after the start-up: exit handlers and the destructors of static objects
    // run in the reverse order of their making, so everything the save uses that was made during
    // the start-up still exists when this one runs.
    static const bool registered = std::atexit(&Application::onProcessExit) == 0;
    (void)registered;
#endif
}

void Application::exitWithoutDisplay() {
#ifdef FUSEN_HAVE_XCB
    // Any other exit() (there is none in the program, whose own end never returns through one)
    // finds the connection whole and leaves it at that.
    auto* connection = static_cast<xcb_connection_t*>(displayConnection_);
    if (!connection || xcb_connection_has_error(connection) == 0) return;
    if (displayLossServed_ || closed_) return;
    displayLossServed_ = true;
    if (displayLost_) displayLost_();
#endif
}

void Application::readSignalPipe() {
    unsigned char buf[16];
    bool any = false;
    while (::read(pipe_[0], buf, sizeof buf) > 0) any = true;
    if (any) requestClose();
}

void Application::runClose() {
    if (closed_) return;
    closed_ = true;
    if (closeProgram_) closeProgram_();
}

void Application::commitDataRequested(QSessionManager&) {
    // Saving asks the user nothing, so no interaction with the session manager is needed.
    if (commitData_) commitData_();
}

}  // namespace platform
