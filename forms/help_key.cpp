#include "forms/help_key.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

#include "core/help_system.h"
#include "forms/text/dialog_routines.h"

namespace forms {
namespace {

// A key that a control ignores travels up to its window, where this filter meets it.
class HelpKeyFilter final : public QObject {
public:
    HelpKeyFilter(QWidget& window, core::HelpSystem* help) : QObject(&window), window_(window), help_(help) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &window_ || event->type() != QEvent::KeyPress || !help_) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        ShowHelp(*help_, &window_, 0, 0);
        return true;
    }

private:
    QWidget& window_;
    core::HelpSystem* help_;
};

}  // namespace

void OpenHelpOnF1(QWidget& window, core::HelpSystem* help) {
    window.installEventFilter(new HelpKeyFilter(window, help));
}

}  // namespace forms
