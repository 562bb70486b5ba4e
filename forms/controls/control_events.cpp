/*
 * Ties the handlers of a control table to what happens on its controls. bind() looks up each
 * binding by name and passes every matching entry to bindOne(), which connects a signal of the
 * widget where one fits and otherwise adds a route to an EventRouter, an event filter. Both ways
 * end in call(), which gives the handler as much of the index and mouse data as its signature
 * takes. A binding that cannot work (an empty handler, an unknown name, an event the control
 * lacks) throws while binding, not later when the event comes.
 */
#include "forms/controls/control_events.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <string>
#include <utility>
#include <vector>

namespace forms {
namespace {

// Joins several lambdas into one object with all their call operators, so std::visit picks the one
// for the type held. C++20 deduces F from the braces.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};

void call(const Handler& handler, int index, const MouseArgs& mouse) {
    std::visit(Overloaded{[](const std::function<void()>& f) { f(); },
                          [index](const std::function<void(int)>& f) { f(index); },
                          [index, &mouse](const std::function<void(int, const MouseArgs&)>& f) { f(index, mouse); }},
               handler);
}

// Looks inside the variant, since it can hold a std::function that has no target; calling such a
// one would throw.
bool empty(const Handler& handler) {
    return std::visit([](const auto& f) { return !f; }, handler);
}

const char* eventName(Event e) {
    switch (e) {
        case Event::Click:
            return "Click";
        case Event::DblClick:
            return "DblClick";
        case Event::MouseDown:
            return "MouseDown";
        case Event::MouseUp:
            return "MouseUp";
        case Event::Change:
            return "Change";
        case Event::Select:
            return "Select";
        case Event::LostFocus:
            return "LostFocus";
        case Event::Scroll:
            return "Scroll";
        case Event::Activate:
            return "Activate";
    }
    return "?";
}

// The events that arrive as window-system events rather than as a widget's signal: they are
// watched by a filter on the control (or on the area inside a scrolling control).
class EventRouter final : public QObject {
public:
    // The surface is kept by reference and has to outlive the router, which its parent deletes.
    EventRouter(QObject* parent, const TwipsSurface& surface) : QObject(parent), surface_(surface) {}

    // One widget may get several routes. Installing the same filter again does not make Qt call it
    // twice for an event; eventFilter() finds all the routes itself.
    void add(QWidget* watched, QWidget* control, Event event, int index, Handler handler) {
        routes_.push_back(Route{watched, control, event, index, std::move(handler)});
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Copied first: a handler may close the window and take this router with it.
        std::vector<std::pair<Handler, std::pair<int, MouseArgs>>> due;
        for (const Route& r : routes_) {
            if (r.watched != watched) continue;
            MouseArgs mouse;
            if (!happened(r, e, mouse)) continue;
            due.push_back({r.handler, {r.index, mouse}});
        }
        // From here on neither routes_ nor any other member is touched. The handlers run in the
        // order they were bound and before the widget handles the event itself; returning false
        // then lets the event go on to it.
        for (const auto& [handler, args] : due) call(handler, args.first, args.second);
        return false;
    }

private:
    // `watched` is where the events arrive, `control` is what the mouse data is worked out for:
    // for a list box, its viewport and the list itself.
    struct Route {
        QWidget* watched;
        QWidget* control;
        Event event;
        int index;
        Handler handler;
    };

    // Tells whether the event is the one the route waits for. `mouse` is filled for MouseDown and
    // MouseUp and stays at its defaults otherwise.
    bool happened(const Route& r, QEvent* e, MouseArgs& mouse) const {
        switch (r.event) {
            case Event::Click: {
                if (e->type() != QEvent::MouseButtonRelease) return false;
                // Qt sends the release to the widget that took the press even when the pointer has
                // left it, so the place counts too: on a control of 80 by 20 pixels a release at
                // (79, 19) is a click, one at (80, 5) is not.
                auto* me = static_cast<QMouseEvent*>(e);
                // Let go on the control, with the button that makes a click.
                return me->button() == Qt::LeftButton && r.watched->rect().contains(me->position().toPoint());
            }
            // Any button counts here. Qt sends press, release, double click, release, so a label
            // routed for both events hears Click, DblClick, Click when the left button is used.
            case Event::DblClick:
                return e->type() == QEvent::MouseButtonDblClick;
            case Event::MouseDown:
            case Event::MouseUp: {
                // The second press of a double click is a press too.
                const bool down = e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick;
                if (!(r.event == Event::MouseDown ? down : e->type() == QEvent::MouseButtonRelease)) return false;
                mouse = MouseArgsOf(*static_cast<QMouseEvent*>(e), *r.control, surface_);
                return true;
            }
            case Event::LostFocus: {
                if (e->type() != QEvent::FocusOut) return false;
                // Opening the control's own list, or another window (a message box) taking the
                // focus for a while, is no leaving of the control.
                const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
                // Tab, a click into another control and a plain setFocus() by the program have
                // other reasons and do count as leaving.
                return why != Qt::PopupFocusReason && why != Qt::ActiveWindowFocusReason;
            }
            case Event::Activate:
                return e->type() == QEvent::WindowActivate;
            // Change, Select and Scroll are bound to signals in bindOne() and get no route.
            default:
                return false;
        }
    }

    const TwipsSurface& surface_;
    std::vector<Route> routes_;
};

[[noreturn]] void noSuchEvent(const std::string& control, Event e) {
    throw std::logic_error(std::string("control ") + control + " has no event " + eventName(e));
}

// The part of a control that receives the mouse.
QWidget* mouseArea(QWidget* w) {
    // Presses over the contents of a list or a multi-line text go to the viewport, not to the
    // scrolling control around it.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) return area->viewport();
    return w;
}

bool isSelectable(QWidget* w) { return qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w); }

// Entry changes of a list or combo box, also those the program makes.
void connectSelection(QWidget* w, const std::function<void()>& fire) {
    // Picking the entry that is already current changes nothing, so no signal comes and the
    // handler does not run.
    if (auto* combo = qobject_cast<QComboBox*>(w))
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [fire](int) { fire(); });
    else if (auto* list = qobject_cast<QListWidget*>(w))
        QObject::connect(list, &QListWidget::currentRowChanged, list, [fire](int) { fire(); });
}

void bindOne(EventRouter& router, const ControlTable::Entry& entry, Event event, const Handler& handler) {
    QWidget* w = entry.widget;
    const int index = entry.index;
    // Holds copies of the handler and the index, because the connection outlives this call. A
    // signal brings no mouse data, hence the default MouseArgs.
    auto fire = [handler, index] { call(handler, index, MouseArgs{}); };
    auto* option = qobject_cast<QRadioButton*>(w);
    auto* check = qobject_cast<QCheckBox*>(w);
    switch (event) {
        case Event::Click:
            if (option) {
                // When the choice goes from one option to another, both emit toggled; the test
                // lets just the newly chosen one run its handler.
                QObject::connect(option, &QRadioButton::toggled, option, [fire](bool on) {
                    if (on) fire();
                });
            } else if (check) {
                // toggled also comes when the program sets the check mark, unlike the clicked of a
                // push button below.
                QObject::connect(check, &QCheckBox::toggled, check, [fire](bool) { fire(); });
            } else if (auto* button = qobject_cast<QPushButton*>(w)) {
                // clicked comes from the keyboard as well, which a filter on mouse releases would
                // miss.
                QObject::connect(button, &QPushButton::clicked, button, [fire] { fire(); });
            } else if (isSelectable(w)) {
                connectSelection(w, fire);
            } else if (entry.kind == ControlKind::Label || entry.kind == ControlKind::AutoLabel ||
                       entry.kind == ControlKind::Image || entry.kind == ControlKind::Frame ||
                       entry.kind == ControlKind::Shape) {
                // These have no click signal of their own here, so the mouse release is watched;
                // the entry's kind decides, not the widget's class.
                router.add(w, w, event, index, handler);
            } else {
                noSuchEvent(entry.name, event);
            }
            return;
        case Event::DblClick:
            // A list reports double clicks on its items, not on the blank space below them.
            if (auto* list = qobject_cast<QListWidget*>(w))
                QObject::connect(list, &QListWidget::itemDoubleClicked, list, [fire](QListWidgetItem*) { fire(); });
            else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QScrollBar*>(w) || qobject_cast<QComboBox*>(w))
                noSuchEvent(entry.name, event);
            else
                router.add(mouseArea(w), w, event, index, handler);
            return;
        case Event::MouseDown:
        case Event::MouseUp:
            router.add(mouseArea(w), w, event, index, handler);
            return;
        case Event::Change:
            // A combo box that is not editable falls through to noSuchEvent(). Whether it is
            // editable is read now, so that has to be set before binding.
            if (auto* line = qobject_cast<QLineEdit*>(w))
                QObject::connect(line, &QLineEdit::textChanged, line, [fire](const QString&) { fire(); });
            else if (auto* text = qobject_cast<QPlainTextEdit*>(w))
                QObject::connect(text, &QPlainTextEdit::textChanged, text, [fire] { fire(); });
            else if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->isEditable())
                QObject::connect(combo, &QComboBox::editTextChanged, combo, [fire](const QString&) { fire(); });
            else if (check)
                QObject::connect(check, &QCheckBox::toggled, check, [fire](bool) { fire(); });
            else if (auto* bar = qobject_cast<QScrollBar*>(w))
                QObject::connect(bar, &QScrollBar::valueChanged, bar, [fire](int) { fire(); });
            else
                noSuchEvent(entry.name, event);
            return;
        case Event::Select:
            if (option)
                QObject::connect(option, &QRadioButton::toggled, option, [fire](bool on) {
                    if (on) fire();
                });
            else if (isSelectable(w))
                connectSelection(w, fire);
            else
                noSuchEvent(entry.name, event);
            return;
        case Event::LostFocus:
            // A control that takes no focus cannot lose it; the focus policy must be set before
            // binding.
            if (w->focusPolicy() == Qt::NoFocus) noSuchEvent(entry.name, event);
            router.add(w, w, event, index, handler);
            // An editable combo box holds the focus in its text field.
            if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
                router.add(combo->lineEdit(), w, event, index, handler);
            return;
        case Event::Scroll:
            // sliderMoved comes while the slider is held down and dragged. The arrows, or a value
            // set by the program, reach Change alone.
            if (auto* bar = qobject_cast<QScrollBar*>(w))
                QObject::connect(bar, &QScrollBar::sliderMoved, bar, [fire](int) { fire(); });
            else
                noSuchEvent(entry.name, event);
            return;
        case Event::Activate:
            noSuchEvent(entry.name, event);
    }
}

}  // namespace

void ControlTable::bind(std::span<const Binding> handlers) {
    // Goes with the surface as its child. Each call makes a router of its own, so a second bind()
    // adds handlers and replaces none.
    auto* router = new EventRouter(&window_.surface(), window_);
    for (const Binding& b : handlers) {
        const std::string name(b.name);
        if (empty(b.handler)) throw std::logic_error("no handler for " + name);
        if (b.name == kFormName) {
            // The form has no entry in the table, so its handler gets -1 as the index.
            if (b.event != Event::Activate) noSuchEvent(name, b.event);
            router->add(&window_.surface(), &window_.surface(), b.event, -1, b.handler);
            continue;
        }
        bool found = false;
        // No stop at the first match: entries may share a name, and each is bound with its own
        // index. With three entries of one name and indexes 0, 1 and 2, an event on the last calls
        // the handler with 2.
        for (const Entry& e : entries_) {
            if (e.name != b.name) continue;
            found = true;
            bindOne(*router, e, b.event, b.handler);
        }
        if (!found) throw ControlNotFound("no control " + name + " for its handler");
    }
}

}  // namespace forms
