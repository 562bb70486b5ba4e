// The input method as Linux desktops run it, over D-Bus: Fcitx 5 (its controller on the session
// bus) and IBus (its own bus, found as its Qt input-context plugin finds it). The one the
// application's input context talks to comes first (QT_IM_MODULE), the other one after it.
//
// Open means that typing goes through the Japanese conversion: for Fcitx 5 its input method is
// active rather than the keyboard layout; for IBus the engine is a conversion engine rather than a
// keyboard layout ("xkb:…") and in its kana input (hiragana) rather than its direct input. With
// neither running, or without a session bus for Fcitx 5, the input method is closed and stays so.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <chrono>

#include "core/input_method.h"

namespace platform {

class DBusInputMethod final : public core::InputMethod {
public:
    bool isOpen() override;
    void setOpen(bool open) override;

private:
    enum class Backend { None, Fcitx5, IBus };
    Backend running();
    bool fcitxRunning() const;
    bool ibusRunning();
    QString ibusEngine();
    QStringList ibusPreloadEngines();  // the user's engines
    bool ibusUse(const QString& engine);
    bool ibusActivate(const QString& property);
    void ibusOpen();
    void ibusClose();

    QString ibusAddress_;           // of the connection made, empty when none
    QString lastConversionEngine_;  // the IBus engine to go back to when opened again
    // Conversion engines whose kana input this seam turned off inside the engine. What an engine
    // does with its own keys reaches only the IBus panel, not the application.
    QSet<QString> directEngines_;
};

// Where IBus says its bus is for this display: IBUS_ADDRESS, else the address file under
// $XDG_CONFIG_HOME/ibus/bus named after the machine, the host and the display. Empty when none.
QString IBusAddress();

}  // namespace platform
