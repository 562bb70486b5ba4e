// The Qt application of the program: the display it runs on, Qt's Japanese texts for the standard
// buttons, and the ways the system asks the program to end (SIGTERM, SIGINT, SIGHUP, the end of the
// desktop session), all turned into the program's own close.
#pragma once

#include <QObject>
#include <QTranslator>
#include <functional>
#include <memory>

class QApplication;
class QSessionManager;
class QSocketNotifier;

namespace platform {

// Memo windows must keep the positions the program gives them, which Wayland does not allow a
// client to choose. On a Wayland session that also offers an X server (XWayland), Qt is asked to
// use X. Another platform chosen explicitly (offscreen, vnc …) is left alone. Call before the
// QApplication exists.
void PreferX11(bool waylandDisplay, bool x11Display);  // the decision, for tests
void PreferX11FromEnvironment();

// Loads Qt's own Japanese translation, so standard buttons read "キャンセル", "はい" …
// False when the translation is not installed (the buttons then stay English).
bool InstallJapaneseTranslation(QApplication& app, QTranslator& translator);

// The name the desktop knows the program by: the X window class of its windows (the launcher
// entry's StartupWMClass) and the entry's name, whatever the executable was called.
inline constexpr const char* kDesktopName = "fusenban";

class Application {
public:
    // Builds the QApplication (PreferX11FromEnvironment first) under kDesktopName. Only one may
    // exist.
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    QApplication& qt() { return *app_; }

    // `closeProgram` runs once when the program is told to end: a termination signal, or the
    // application quitting for any other reason before it was called. It must close the main
    // window the way the exit command does. `commitData` runs when the session manager asks the
    // program to save (the session may go on afterwards, so it must not end the program).
    void setShutdownHandlers(std::function<void()> closeProgram, std::function<void()> commitData);

    // `saveWithoutWindows` runs once when the connection to the display breaks (the X server
    // quits, a forwarded display drops), just before Qt ends the process, which it does at once
    // from inside its event loop. It must save what the close saves and touch no window: there
    // is no display left to reach, and a message box would never appear.
    void setDisplayLostHandler(std::function<void()> saveWithoutWindows);

    // Runs the event loop; the display is watched from here on.
    int exec();

    // What a termination signal does: the program's close, then the end of the run. Before the
    // run has begun (a message box of the start-up is open) the boxes are closed, so that the
    // start-up can finish, and exec() then returns at once.
    void requestClose();

private:
    static void onProcessExit();
    void watchDisplay();
    void exitWithoutDisplay();
    void readSignalPipe();
    void runClose();
    void commitDataRequested(QSessionManager& manager);

    std::unique_ptr<QApplication> app_;
    QTranslator translator_;
    QObject context_;  // receiver of the connections, so they end with this object
    std::function<void()> closeProgram_;
    std::function<void()> commitData_;
    std::function<void()> displayLost_;
    void* displayConnection_ = nullptr;  // the xcb connection, when the display is an X server
    bool displayLossServed_ = false;
    bool closed_ = false;
    bool running_ = false;  // inside exec()
    bool endRequested_ = false;
    int pipe_[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace platform
