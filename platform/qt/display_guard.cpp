/*
 * Takes over Qt's message handler for as long as a DisplayGuard lives. The constructor prepares
 * the line for a failed start before Qt runs, because at the fatal message there is only time to
 * write it. From then on holdMessage either queues a message or ends the process, and the
 * destructor restores the former handler and replays the queue in order.
 */
#include "platform/qt/display_guard.h"

#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace platform {
namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

// A message handler is a plain function: what it needs can only be reached through a global. It
// is set only while a DisplayGuard lives, on the thread that builds the application.
struct GuardState {
    QtMessageHandler previous = nullptr;
    std::string fatalLine;
    std::vector<HeldMessage> held;
};
GuardState* gGuard = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // _Exit runs no destructors or exit handlers and raises no abort signal, so no core is dumped;
    // the messages held so far are dropped. A plain write needs no stdio buffer flushed.
    if (type == QtFatalMsg) {
        const std::string& line = gGuard->fatalLine;
        [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, line.data(), line.size());
        std::_Exit(1);
    }
    gGuard->held.push_back({type, QByteArray(context.category ? context.category : ""), text});
}

std::string argumentValue(int argc, char** argv, std::string_view name) {
    // Stops one short of the end, so a name given last, without a value, counts as not given.
    for (int i = 1; i + 1 < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg.starts_with("--")) arg.remove_prefix(1);
        if (arg == name) return argv[i + 1];
    }
    return {};
}

}  // namespace

std::string NoDisplayLine(std::string_view platformName, std::string_view display) {
    std::string line = "fusenban: ";
    if (!platformName.empty() && !platformName.starts_with("xcb"))
        line += "画面を開けません (Qt のプラットフォーム " + std::string(platformName) + ")。";
    else if (display.empty())
        line += "ディスプレイがありません (DISPLAY が設定されていません)。X11 のデスクトップで起動してください。";
    else
        line += "ディスプレイ " + std::string(display) + " に接続できません。";
    return line + "\n";
}

DisplayGuard::DisplayGuard(int argc, char** argv) {
    static GuardState state;
    std::string platformName = argumentValue(argc, argv, "-platform");
    if (platformName.empty()) platformName = qgetenv("QT_QPA_PLATFORM").toStdString();
    std::string display = argumentValue(argc, argv, "-display");
    if (display.empty()) display = qgetenv("DISPLAY").toStdString();
    state = GuardState{};
    state.fatalLine = NoDisplayLine(platformName, display);
    // Must come before the handler is installed, since holdMessage uses gGuard without a null
    // check.
    gGuard = &state;
    state.previous = qInstallMessageHandler(holdMessage);
}

DisplayGuard::~DisplayGuard() {
    // The former handler goes back first, so the replay below reaches it instead of being queued
    // again.
    qInstallMessageHandler(gGuard->previous);
    std::vector<HeldMessage> held = std::move(gGuard->held);
    gGuard = nullptr;
    for (const HeldMessage& m : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.isEmpty() ? nullptr : m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
}

}  // namespace platform
