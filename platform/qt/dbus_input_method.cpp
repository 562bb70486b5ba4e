#include "platform/qt/dbus_input_method.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QStringList>

#include "platform/qt/session_bus.h"

namespace platform {
namespace {

// A call to an input method that does not answer within this is taken as no answer.
constexpr int kCallTimeoutMs = 1000;

const QString kFcitxService = QStringLiteral("org.fcitx.Fcitx5");
const QString kFcitxPath = QStringLiteral("/controller");
const QString kFcitxInterface = QStringLiteral("org.fcitx.Fcitx.Controller1");
constexpr int kFcitxActive = 2;  // State(): 0 no input context, 1 inactive, 2 active

const QString kIBusConnection = QStringLiteral("fusenban-ibus");
const QString kIBusService = QStringLiteral("org.freedesktop.IBus");
const QString kIBusPath = QStringLiteral("/org/freedesktop/IBus");
const QString kIBusInterface = QStringLiteral("org.freedesktop.IBus");
const QString kIBusConfigService = QStringLiteral("org.freedesktop.IBus.Config");
const QString kIBusConfigPath = QStringLiteral("/org/freedesktop/IBus/Config");
const QString kIBusInputContextInterface = QStringLiteral("org.freedesktop.IBus.InputContext");
// The connection Qt's IBus plugin makes to IBus, the owner of the application's input context.
const QString kQtIBusConnection = QStringLiteral("QIBusProxy");
constexpr uint kIBusPropertyChecked = 1;  // IBusPropState: a radio item chosen

// Conversion engines to try when the user's list names none (the list lives in dconf, which an
// unconfigured session may lack).
const QStringList kKnownJapaneseEngines = {QStringLiteral("mozc-jp"), QStringLiteral("anthy"), QStringLiteral("kkc"),
                                           QStringLiteral("skk")};

bool isLayout(const QString& engine) { return engine.startsWith(QLatin1String("xkb:")); }

QDBusMessage fcitxCall(const QString& method) {
    auto m = QDBusMessage::createMethodCall(kFcitxService, kFcitxPath, kFcitxInterface, method);
    return QDBusConnection::sessionBus().call(m, QDBus::Block, kCallTimeoutMs);
}

// IBus hands its objects over as a variant holding a structure: the type name, the attachments,
// then the fields; an engine's first field is its name.
QString firstFieldOf(QVariant v) {
    while (v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>())
        v = v.value<QDBusVariant>().variant();
    if (v.userType() != qMetaTypeId<QDBusArgument>()) return {};
    const QDBusArgument arg = v.value<QDBusArgument>();
    if (arg.currentType() != QDBusArgument::StructureType) return {};
    QString type, name;
    arg.beginStructure();
    arg >> type;
    arg.beginMap();
    while (!arg.atEnd()) {
        QString key;
        QDBusVariant value;
        arg.beginMapEntry();
        arg >> key >> value;
        arg.endMapEntry();
    }
    arg.endMap();
    arg >> name;
    arg.endStructure();  // frees what beginStructure() took; the other fields are not needed
    return name;
}

}  // namespace

QString IBusAddress() {
    const QByteArray fromEnv = qgetenv("IBUS_ADDRESS");
    if (!fromEnv.isEmpty()) return QString::fromLocal8Bit(fromEnv);

    // As IBus names the file: "<machine id>-<host>-<display number>", the host "unix" for a local
    // display.
    QString display = QString::fromLocal8Bit(qgetenv("DISPLAY"));
    QString host = QStringLiteral("unix");
    QString number;
    if (display.isEmpty()) {
        number = QString::fromLocal8Bit(qgetenv("WAYLAND_DISPLAY"));
        if (number.isEmpty()) number = QStringLiteral("wayland-0");
    } else {
        const qsizetype colon = display.lastIndexOf(u':');
        if (colon > 0) host = display.left(colon);
        number = display.mid(colon + 1);
        const qsizetype dot = number.indexOf(u'.');
        if (dot >= 0) number.truncate(dot);
    }
    const QString machine = QString::fromLatin1(QDBusConnection::localMachineId());
    QString config = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
    QFile file(config + QStringLiteral("/ibus/bus/") + machine + u'-' + host + u'-' + number);
    if (!file.open(QIODevice::ReadOnly)) return {};
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("IBUS_ADDRESS=")) return QString::fromLocal8Bit(line.mid(13));
    }
    return {};
}

bool DBusInputMethod::fcitxRunning() const {
    if (!HasSessionBus()) return false;  // asked without an address, D-Bus would launch a bus
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kFcitxService).value();
}

bool DBusInputMethod::ibusRunning() {
    const QString address = IBusAddress();
    if (address.isEmpty()) return false;
    if (address != ibusAddress_ || !QDBusConnection(kIBusConnection).isConnected()) {
        // A new daemon (restarted, or another address): a new connection.
        QDBusConnection::disconnectFromBus(kIBusConnection);
        ibusAddress_ = address;
        if (!QDBusConnection::connectToBus(address, kIBusConnection).isConnected()) {
            ibusAddress_.clear();
            return false;
        }
    }
    return true;
}

DBusInputMethod::Backend DBusInputMethod::running() {
    const QByteArray module = qgetenv("QT_IM_MODULE");
    if (module == "ibus") {
        if (ibusRunning()) return Backend::IBus;
        if (fcitxRunning()) return Backend::Fcitx5;
    } else {
        if (fcitxRunning()) return Backend::Fcitx5;
        if (ibusRunning()) return Backend::IBus;
    }
    return Backend::None;
}

QString DBusInputMethod::ibusEngine() {
    QDBusConnection bus(kIBusConnection);
    auto get = QDBusMessage::createMethodCall(kIBusService, kIBusPath,
                                              QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kIBusInterface << QStringLiteral("GlobalEngine");
    const QDBusMessage reply = bus.call(get, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return firstFieldOf(reply.arguments().first());
}

bool DBusInputMethod::ibusUse(const QString& engine) {
    QDBusConnection bus(kIBusConnection);
    auto set =
        QDBusMessage::createMethodCall(kIBusService, kIBusPath, kIBusInterface, QStringLiteral("SetGlobalEngine"));
    set << engine;
    return bus.call(set, QDBus::Block, kCallTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

bool DBusInputMethod::isOpen() {
    switch (running()) {
        case Backend::Fcitx5: {
            const QDBusMessage reply = fcitxCall(QStringLiteral("State"));
            return reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() &&
                   reply.arguments().first().toInt() == kFcitxActive;
        }
        case Backend::IBus: {
            const QString engine = ibusEngine();
            return !engine.isEmpty() && !isLayout(engine) && !directEngines_.contains(engine);
        }
        case Backend::None:
            break;
    }
    return false;
}

QStringList DBusInputMethod::ibusPreloadEngines() {
    // The daemon does not tell its engine list; the user's list is in the configuration service
    // it runs (dconf on a desktop), where the IBus preferences write it.
    auto get = QDBusMessage::createMethodCall(kIBusConfigService, kIBusConfigPath, kIBusConfigService,
                                              QStringLiteral("GetValue"));
    get << QStringLiteral("general") << QStringLiteral("preload-engines");
    const QDBusMessage reply = QDBusConnection(kIBusConnection).call(get, QDBus::Block, kCallTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
    return reply.arguments().first().value<QDBusVariant>().variant().toStringList();
}

bool DBusInputMethod::ibusActivate(const QString& property) {
    // The input mode of an engine is one of its properties, activated through the input context
    // it serves. IBus takes calls on an input context only from the connection that made it,
    // which is that of Qt's IBus plugin in this process; any other is refused.
    QDBusConnection owner(kQtIBusConnection);
    if (!owner.isConnected()) owner = QDBusConnection(kIBusConnection);
    const QDBusMessage current = owner.call(
        QDBusMessage::createMethodCall(kIBusService, kIBusPath, kIBusInterface, QStringLiteral("CurrentInputContext")),
        QDBus::Block, kCallTimeoutMs);
    if (current.type() != QDBusMessage::ReplyMessage || current.arguments().isEmpty()) return false;
    const QString context = current.arguments().first().value<QDBusObjectPath>().path();
    if (context.isEmpty()) return false;
    auto activate = QDBusMessage::createMethodCall(kIBusService, context, kIBusInputContextInterface,
                                                   QStringLiteral("PropertyActivate"));
    activate << property << kIBusPropertyChecked;
    return owner.call(activate, QDBus::Block, kCallTimeoutMs).type() == QDBusMessage::ReplyMessage;
}

void DBusInputMethod::setOpen(bool open) {
    switch (running()) {
        case Backend::Fcitx5:
            fcitxCall(open ? QStringLiteral("Activate") : QStringLiteral("Deactivate"));
            return;
        case Backend::IBus:
            if (open)
                ibusOpen();
            else
                ibusClose();
            return;
        case Backend::None:
            return;
    }
}

void DBusInputMethod::ibusOpen() {
    QString engine = ibusEngine();
    if (engine.isEmpty() || isLayout(engine)) {
        // The user's own Japanese engine: the one last closed if the user still has it, else the
        // first of the user's list; engines the user has not chosen only when the list is empty.
        const QStringList preload = ibusPreloadEngines();
        QStringList candidates;
        if (!lastConversionEngine_.isEmpty() && (preload.isEmpty() || preload.contains(lastConversionEngine_)))
            candidates << lastConversionEngine_;
        for (const QString& e : preload)
            if (!isLayout(e)) candidates << e;
        if (preload.isEmpty()) candidates << kKnownJapaneseEngines;
        engine.clear();
        for (const QString& e : candidates)
            if (ibusUse(e)) {
                engine = e;
                break;
            }
        if (engine.isEmpty()) return;
    }
    // An engine may start in its direct input (Mozc does, as its package sets it): kana input is
    // its hiragana mode.
    ibusActivate(QStringLiteral("InputMode.Hiragana"));
    directEngines_.remove(engine);
}

void DBusInputMethod::ibusClose() {
    const QString current = ibusEngine();
    if (current.isEmpty() || isLayout(current) || directEngines_.contains(current)) return;  // already so
    lastConversionEngine_ = current;
    // A user who keeps a keyboard layout among the engines switches to it to type Latin letters;
    // one who keeps only the Japanese engine turns its kana input off inside it.
    for (const QString& e : ibusPreloadEngines())
        if (isLayout(e) && ibusUse(e)) return;
    // Mozc's direct input; Anthy has none, its half-width Latin mode is the nearest. Each engine
    // ignores a property it does not have, so Latin goes first and Mozc ends in direct input.
    const bool latin = ibusActivate(QStringLiteral("InputMode.Latin"));
    const bool direct = ibusActivate(QStringLiteral("InputMode.Direct"));
    if (latin || direct) directEngines_.insert(current);
}

}  // namespace platform
