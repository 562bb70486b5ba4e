/*
 * Reads and drives a program's controls over AT-SPI, as a screen reader would, on a private D-Bus
 * session. The bus object must come up first: it puts the session's address and Qt's accessibility
 * switches into the environment, which programs started afterwards inherit. Elements are libatspi
 * objects in shared handles, and a query that gets no answer gives an empty, false or missing
 * result instead of an error. Events arrive only while the GLib main context turns: the callbacks
 * store them in one shared record, and the log's readers turn the context before they look there.
 */
#include "tests/app/atspi.h"

#include <atspi/atspi.h>

#include <cstdlib>
#include <functional>
#include <sstream>
#include <thread>

namespace fusen_test {

// Owns one reference to a libatspi object. Copies of an Accessible share the handle through a
// shared_ptr, so the reference is given back once, when the last copy goes.
struct Accessible::Handle {
    // Takes over the caller's reference without adding one. A borrowed pointer has to go through
    // AccessibleOf, or the destructor would release a reference that belongs to someone else.
    explicit Handle(AtspiAccessible* a) : object(a) {}
    ~Handle() {
        if (object) g_object_unref(object);
    }
    AtspiAccessible* object;
};

namespace {

using namespace std::chrono_literals;

// Turns a string that libatspi hands over into a std::string and frees the original. A failed call
// gives null, which becomes "", so a failure and an empty name look the same to the caller.
std::string taken(gchar* s) {
    std::string out = s ? s : "";
    g_free(s);
    return out;
}

// Events of the bus that keep libatspi's view of the tree fresh.
void drain() {
    // FALSE keeps the iteration from blocking: the loop handles what is ready and ends as soon as
    // nothing more is pending.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

}  // namespace

Accessible AccessibleOf(AtspiAccessible* borrowed) {
    // The extra reference balances the one the handle releases, so the element can outlive the
    // event it came with.
    return Accessible(std::make_shared<Accessible::Handle>(static_cast<AtspiAccessible*>(g_object_ref(borrowed))));
}

namespace {

bool busAnswers() {
    // The reply is awaited and an error makes dbus-send exit with a non-zero status, so 0 means
    // that the accessibility service answered. The command finds the session through
    // DBUS_SESSION_BUS_ADDRESS, which must be set before this is called.
    return std::system(
               "dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus "
               "org.a11y.Bus.GetAddress >/dev/null 2>&1") == 0;
}

}  // namespace

// Starts the session bus, then the accessibility launcher on it, then libatspi, since each step
// needs the one before. A step that fails leaves its reason in error_ and the later ones are not
// tried.
AccessibilityBus::AccessibilityBus() {
    int fds[2];
    if (::pipe(fds) != 0) {
        error_ = "no pipe";
        return;
    }
    // The daemon writes its address to the pipe's write end, whose number it gets as an argument.
    // With --nofork the started process is the daemon itself, so the kill in the destructor
    // reaches it.
    session_ =
        Process({"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=" + std::to_string(fds[1])});
    ::close(fds[1]);
    // The address is one line, read byte by byte up to the line break. The write end is closed on
    // this side first: if the daemon dies without writing, the read then meets the end of the pipe
    // and the address stays empty, where an open end would block it for good.
    std::string address;
    char c;
    while (::read(fds[0], &c, 1) == 1 && c != '\n') address += c;
    ::close(fds[0]);
    if (!session_.started() || address.empty()) {
        error_ = "dbus-daemon did not start (scripts/install-deps.sh installs it)";
        return;
    }
    ::setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
    ::unsetenv("AT_SPI_BUS_ADDRESS");
    // Qt publishes its controls without waiting for a screen reader to ask.
    ::setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
    ::setenv("QT_ACCESSIBILITY", "1", 1);
    // Started only after the environment is set, because the launcher inherits the address of the
    // session it has to join.
    launcher_ = Process({"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"});
    const auto end = std::chrono::steady_clock::now() + 15s;
    // A started launcher does not yet answer calls, so it is asked again every 50 ms until the 15
    // seconds are over.
    while (!busAnswers()) {
        if (std::chrono::steady_clock::now() > end) {
            error_ = "the AT-SPI bus did not start (at-spi2-core)";
            return;
        }
        std::this_thread::sleep_for(50ms);
    }
    // atspi_init returns 0 on success and 1 when libatspi was already initialised; both leave it
    // usable.
    if (atspi_init() > 1) error_ = "libatspi did not start";
}

AccessibilityBus::~AccessibilityBus() {
    // The launcher takes the accessibility bus and its registry with it.
    launcher_.signal(SIGTERM);
    // SIGTERM lets the launcher end its own children; it is killed only if it is still there after
    // 3 seconds. The session bus goes last because the launcher is connected to it.
    if (!launcher_.wait(3s)) launcher_.kill();
    session_.kill();
}

std::optional<Accessible> Accessible::application(const std::string& name, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The test stands at the end, so even a timeout of 0 makes one full pass over the desktop's
    // applications.
    do {
        drain();
        AtspiAccessible* desktop = atspi_get_desktop(0);
        if (desktop) {
            // libatspi caches what it has read of the tree. Without this, a program that started
            // after the last pass could be missed.
            atspi_accessible_clear_cache(desktop);
            const gint n = atspi_accessible_get_child_count(desktop, nullptr);
            for (gint i = 0; i < n; ++i) {
                AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
                if (!app) continue;
                if (taken(atspi_accessible_get_name(app, nullptr)) == name) {
                    g_object_unref(desktop);
                    // The handle takes over the reference to the application, which is why this
                    // path releases only the desktop while the non-matching path below releases
                    // the application.
                    return Accessible(std::make_shared<Handle>(app));
                }
                g_object_unref(app);
            }
            g_object_unref(desktop);
        }
        std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
}

std::string Accessible::role() const { return taken(atspi_accessible_get_role_name(h_->object, nullptr)); }

std::string Accessible::name() const { return taken(atspi_accessible_get_name(h_->object, nullptr)); }

std::vector<Accessible> Accessible::children() const {
    std::vector<Accessible> out;
    // A failed count is negative, so the loop does not run and the element counts as childless.
    const gint n = atspi_accessible_get_child_count(h_->object, nullptr);
    for (gint i = 0; i < n; ++i)
        if (AtspiAccessible* c = atspi_accessible_get_child_at_index(h_->object, i, nullptr))
            out.push_back(Accessible(std::make_shared<Handle>(c)));
    return out;
}

ScreenBox Accessible::extents() const {
    ScreenBox box;
    AtspiComponent* component = atspi_accessible_get_component_iface(h_->object);
    if (!component) return box;
    // The rectangle is a plain allocation and goes with g_free, while the component interface is a
    // reference and goes with g_object_unref. Without either, the box stays as it was
    // default-built.
    if (AtspiRect* r = atspi_component_get_extents(component, ATSPI_COORD_TYPE_SCREEN, nullptr)) {
        box = {r->x, r->y, r->width, r->height};
        g_free(r);
    }
    g_object_unref(component);
    return box;
}

std::optional<Accessible> Accessible::parent() const {
    AtspiAccessible* p = atspi_accessible_get_parent(h_->object, nullptr);
    if (!p) return std::nullopt;
    return Accessible(std::make_shared<Handle>(p));
}

bool Accessible::showing() const {
    AtspiStateSet* states = atspi_accessible_get_state_set(h_->object);
    if (!states) return false;
    const bool on = atspi_state_set_contains(states, ATSPI_STATE_SHOWING);
    g_object_unref(states);
    return on;
}

// Looks the state up by its GLib nick, such as "selected". A misspelt nick finds no value and
// answers false, just as a state that is not set does.
bool Accessible::has(const std::string& state) const {
    // The enum class must be held while its values are looked up, since `kind` points into it; it
    // is released only after the last use of `kind`.
    GEnumClass* kinds = static_cast<GEnumClass*>(g_type_class_ref(atspi_state_type_get_type()));
    const GEnumValue* kind = g_enum_get_value_by_nick(kinds, state.c_str());
    bool on = false;
    if (kind) {
        if (AtspiStateSet* states = atspi_accessible_get_state_set(h_->object)) {
            on = atspi_state_set_contains(states, static_cast<AtspiStateType>(kind->value));
            g_object_unref(states);
        }
    }
    g_type_class_unref(kinds);
    return on;
}

std::string Accessible::description() const { return taken(atspi_accessible_get_description(h_->object, nullptr)); }

std::vector<std::string> Accessible::labels() const {
    std::vector<std::string> out;
    GArray* relations = atspi_accessible_get_relation_set(h_->object, nullptr);
    if (!relations) return out;
    for (guint i = 0; i < relations->len; ++i) {
        // The array holds owned pointers. Freeing it releases only its storage, so each relation
        // is released by itself in the loop, and each target once its name is read.
        AtspiRelation* r = g_array_index(relations, AtspiRelation*, i);
        if (atspi_relation_get_relation_type(r) == ATSPI_RELATION_LABELLED_BY) {
            for (gint t = 0; t < atspi_relation_get_n_targets(r); ++t) {
                AtspiAccessible* target = atspi_relation_get_target(r, t);
                if (!target) continue;
                out.push_back(taken(atspi_accessible_get_name(target, nullptr)));
                g_object_unref(target);
            }
        }
        g_object_unref(r);
    }
    g_array_free(relations, TRUE);
    return out;
}

std::string Accessible::keyBinding() const {
    AtspiAction* action = atspi_accessible_get_action_iface(h_->object);
    if (!action) return {};
    std::string out;
    // Only the first action's key binding is read; an element without actions has none to ask for.
    if (atspi_action_get_n_actions(action, nullptr) > 0) {
        if (gchar* k = atspi_action_get_key_binding(action, 0, nullptr)) {
            out = k;
            g_free(k);
        }
    }
    g_object_unref(action);
    return out;
}

std::optional<Accessible> Accessible::find(const std::string& role, const std::string& name,
                                           std::chrono::milliseconds timeout) const {
    // Depth first: a child is tested before its descendants, and these before the next sibling, so
    // a match deep inside the first child wins over the second child itself. A child that is not
    // showing is still searched. It is a std::function because the lambda calls itself.
    std::function<std::optional<Accessible>(const Accessible&)> search =
        [&](const Accessible& a) -> std::optional<Accessible> {
        for (const Accessible& c : a.children()) {
            if (c.role() == role && (name.empty() || c.name() == name) && c.showing()) return c;
            if (auto found = search(c)) return found;
        }
        return std::nullopt;
    };
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        drain();
        // Each pass reads the tree anew, so a control that appears while waiting is found by a
        // later pass.
        atspi_accessible_clear_cache(h_->object);
        if (auto found = search(*this)) return found;
        std::this_thread::sleep_for(100ms);
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
}

bool Accessible::press() const {
    AtspiAction* action = atspi_accessible_get_action_iface(h_->object);
    if (!action) return false;
    bool done = false;
    // Action 0 is the one done, whatever its name; `act` chooses by name instead.
    if (atspi_action_get_n_actions(action, nullptr) > 0) done = atspi_action_do_action(action, 0, nullptr);
    g_object_unref(action);
    return done;
}

// What the callbacks write and the log's readers return. The callbacks hold raw pointers into it,
// so it lives on the heap, at an address that stays the same until the listeners are deregistered.
struct EventLog::Listener {
    AtspiEventListener* listener = nullptr;
    AtspiEventListener* texts = nullptr;
    AtspiEventListener* names = nullptr;
    AtspiEventListener* activations = nullptr;
    AtspiEventListener* showings = nullptr;
    std::vector<Accessible> shownOrHidden;
    std::vector<Accessible> focused;
    std::vector<std::string> told;  // focus and window activation, in the order they came
    AtspiEventListener* carets = nullptr;
    std::vector<std::string> story;  // "focus …" and "caret …", in the order they came
    std::vector<std::string> removed;
    std::vector<std::string> renamed;
};

namespace {
void heardFocus(AtspiEvent* event, void* data) {
    auto* log = static_cast<EventLog::Listener*>(data);
    // A focus change is sent for the loss (detail1 is 0) as well as the gain (1); only the gain is
    // kept.
    if (event->detail1 != 1 || !event->source) return;
    Accessible a = AccessibleOf(event->source);
    // Role and name are asked for at once, so the text records what the element was called when it
    // got the focus, even if it is renamed or gone later.
    log->told.push_back(a.role() + " '" + a.name() + "'");
    log->story.push_back("focus " + log->told.back());
    log->focused.push_back(std::move(a));
}
void heardCaret(AtspiEvent* event, void* data) {
    auto* log = static_cast<EventLog::Listener*>(data);
    if (!event->source) return;
    const Accessible a = AccessibleOf(event->source);
    log->story.push_back("caret " + a.role() + " '" + a.name() + "'");
}
void heardShowing(AtspiEvent* event, void* data) {
    auto* log = static_cast<EventLog::Listener*>(data);
    // detail1 is not looked at, so an element that appears and one that disappears are both
    // recorded, without telling which it was.
    if (event->source) log->shownOrHidden.push_back(AccessibleOf(event->source));
}
// A reader speaks an activated window (Orca: its name and text) as it speaks a focused element.
void heardActivation(AtspiEvent* event, void* data) {
    // Goes to `told` only: an activated window turns up in lastTold, but neither in story nor
    // among the elements that focused searches.
    auto* log = static_cast<EventLog::Listener*>(data);
    if (!event->source) return;
    const Accessible a = AccessibleOf(event->source);
    log->told.push_back(a.role() + " '" + a.name() + "'");
}
// Qt sends the renamed element, not its name, with the event: the name is asked of it as it comes.
void heardRenaming(AtspiEvent* event, void* data) {
    auto* log = static_cast<std::vector<std::string>*>(data);
    if (G_VALUE_HOLDS_STRING(&event->any_data))
        log->push_back(g_value_get_string(&event->any_data));
    else if (event->source)
        log->push_back(AccessibleOf(event->source).name());
}
void heardRemoval(AtspiEvent* event, void* data) {
    // `data` is the list of strings itself here, not the Listener as in the focus callback; it
    // must match the pointer given at registration.
    auto* log = static_cast<std::vector<std::string>*>(data);
    if (G_VALUE_HOLDS_STRING(&event->any_data)) log->push_back(g_value_get_string(&event->any_data));
}
}  // namespace

// Events from before the registration are not recorded, so the log has to exist before the action
// whose events are wanted.
EventLog::EventLog() : listener_(std::make_unique<Listener>()) {
    listener_->listener = atspi_event_listener_new(heardFocus, listener_.get(), nullptr);
    atspi_event_listener_register(listener_->listener, "object:state-changed:focused", nullptr);
    listener_->texts = atspi_event_listener_new(heardRemoval, &listener_->removed, nullptr);
    atspi_event_listener_register(listener_->texts, "object:text-changed:delete", nullptr);
    listener_->names = atspi_event_listener_new(heardRenaming, &listener_->renamed, nullptr);
    atspi_event_listener_register(listener_->names, "object:property-change:accessible-name", nullptr);
    listener_->activations = atspi_event_listener_new(heardActivation, listener_.get(), nullptr);
    atspi_event_listener_register(listener_->activations, "window:activate", nullptr);
    listener_->showings = atspi_event_listener_new(heardShowing, listener_.get(), nullptr);
    atspi_event_listener_register(listener_->showings, "object:state-changed:showing", nullptr);
    listener_->carets = atspi_event_listener_new(heardCaret, listener_.get(), nullptr);
    atspi_event_listener_register(listener_->carets, "object:text-caret-moved", nullptr);
}

EventLog::~EventLog() {
    // Deregistered with the same event names as in the constructor, and before listener_ is
    // destroyed, so that no callback can write into a freed record.
    atspi_event_listener_deregister(listener_->listener, "object:state-changed:focused", nullptr);
    atspi_event_listener_deregister(listener_->texts, "object:text-changed:delete", nullptr);
    atspi_event_listener_deregister(listener_->names, "object:property-change:accessible-name", nullptr);
    atspi_event_listener_deregister(listener_->activations, "window:activate", nullptr);
    atspi_event_listener_deregister(listener_->showings, "object:state-changed:showing", nullptr);
    atspi_event_listener_deregister(listener_->carets, "object:text-caret-moved", nullptr);
    g_object_unref(listener_->carets);
    g_object_unref(listener_->showings);
    g_object_unref(listener_->activations);
    g_object_unref(listener_->listener);
    g_object_unref(listener_->texts);
    g_object_unref(listener_->names);
}

std::vector<std::string> EventLog::newNames() {
    // Callbacks still pending run here, so the result includes events that have arrived but were
    // not yet handled. The list is not emptied: a later call returns the earlier names again.
    drain();
    return listener_->renamed;
}

std::vector<Accessible> EventLog::shownOrHidden() {
    drain();
    return listener_->shownOrHidden;
}

std::vector<std::string> EventLog::story() {
    drain();
    return listener_->story;
}

std::string EventLog::lastTold() {
    drain();
    return listener_->told.empty() ? std::string() : listener_->told.back();
}

std::vector<std::string> EventLog::removedTexts() {
    drain();
    return listener_->removed;
}

std::optional<Accessible> EventLog::focused(const std::string& role, const std::string& name,
                                            std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    do {
        drain();
        // next_ stays between calls, so each event is looked at once and non-matching ones are
        // passed over for good. With A, B, C focused in that order, asking for B returns index 1
        // and leaves next_ at 2; asking for A after that runs into the timeout, while C is still
        // found.
        for (; next_ < listener_->focused.size(); ++next_) {
            const Accessible& a = listener_->focused[next_];
            if ((role.empty() || a.role() == role) && (name.empty() || a.name() == name))
                return listener_->focused[next_++];
        }
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < end);
    return std::nullopt;
}

std::string EventLog::heard() const {
    std::ostringstream out;
    // Lists what has been delivered so far without turning the main context. Names are asked of
    // the elements now, so they can differ from those stored in `told`.
    for (const Accessible& a : listener_->focused) out << a.role() << " '" << a.name() << "'\n";
    return out.str();
}

std::string Accessible::dump() const {
    std::ostringstream out;
    std::function<void(const Accessible&, int)> walk = [&](const Accessible& a, int depth) {
        // Two spaces per level: an element at depth 2 is indented by 4. Elements that are not
        // showing are listed too, which helps to see why `find` passed one over.
        out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << a.role() << " '" << a.name() << "'"
            << (a.has("selected") ? " [selected]" : "") << "\n";
        for (const Accessible& c : a.children()) walk(c, depth + 1);
    };
    walk(*this, 0);
    return out.str();
}

// ---- Tables ----

namespace {

// The element's Table interface, owned; nothing when it has none.
std::shared_ptr<AtspiTable> tableOf(AtspiAccessible* a) {
    AtspiTable* t = a ? atspi_accessible_get_table_iface(a) : nullptr;
    if (!t) return nullptr;
    return std::shared_ptr<AtspiTable>(t, [](AtspiTable* p) { g_object_unref(p); });
}

}  // namespace

std::optional<std::pair<int, int>> Accessible::tableSize() const {
    auto t = tableOf(h_->object);
    if (!t) return std::nullopt;
    return std::pair<int, int>(atspi_table_get_n_rows(t.get(), nullptr), atspi_table_get_n_columns(t.get(), nullptr));
}

std::optional<Accessible> Accessible::tableCell(int row, int column) const {
    auto t = tableOf(h_->object);
    if (!t) return std::nullopt;
    AtspiAccessible* cell = atspi_table_get_accessible_at(t.get(), row, column, nullptr);
    if (!cell) return std::nullopt;
    return Accessible(std::make_shared<Handle>(cell));
}

std::optional<TablePlace> Accessible::placeInTable() const {
    const auto table = parent();
    // Works only for a direct child of the table, because the index within the parent is what the
    // table turns into a row and a column.
    auto t = table ? tableOf(table->h_->object) : nullptr;
    if (!t) return std::nullopt;
    const gint index = atspi_accessible_get_index_in_parent(h_->object, nullptr);
    TablePlace place;
    place.row = atspi_table_get_row_at_index(t.get(), index, nullptr);
    place.column = atspi_table_get_column_at_index(t.get(), index, nullptr);
    if (AtspiAccessible* header = atspi_table_get_column_header(t.get(), place.column, nullptr)) {
        place.columnHeader = taken(atspi_accessible_get_name(header, nullptr));
        g_object_unref(header);
    }
    return place;
}

// ---- The Text interface ----

std::optional<std::string> Accessible::text() const {
    AtspiText* text = atspi_accessible_get_text_iface(h_->object);
    if (!text) return std::nullopt;
    GError* error = nullptr;
    gchar* all = atspi_text_get_text(text, 0, -1, &error);
    g_object_unref(text);
    // The error is asked for here, unlike in most calls, to tell a failed read (nothing) from a
    // text that is empty ("").
    if (error) {
        g_error_free(error);
        g_free(all);
        return std::nullopt;
    }
    return taken(all);
}

std::vector<std::string> Accessible::lines() const {
    std::vector<std::string> out;
    AtspiText* text = atspi_accessible_get_text_iface(h_->object);
    if (!text) return out;
    const gint count = atspi_text_get_character_count(text, nullptr);
    // Qt answers the older call (GetTextAtOffset), not its successor.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    for (gint at = 0; at < count && out.size() < 100;) {
        // Each range's end is the next start: if a text of 5 characters comes back as 0..3 and
        // 3..5, two calls read it all. A range that does not move forward ends the walk, and 100
        // lines is the limit.
        AtspiTextRange* line = atspi_text_get_text_at_offset(text, at, ATSPI_TEXT_BOUNDARY_LINE_START, nullptr);
        if (!line) break;
        const gint end = line->end_offset;
        out.push_back(line->content ? line->content : "");
        g_free(line->content);
        g_free(line);
        if (end <= at) break;
        at = end;
    }
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_object_unref(text);
    return out;
}

// ---- links and list entries ----

std::vector<Accessible> Accessible::findAll(const std::string& role) const {
    // One pass without waiting, so what is to be found must already be there. Unlike `find`, it
    // also returns elements that are not showing, and it goes on below a match; the element itself
    // is not tested.
    drain();
    atspi_accessible_clear_cache(h_->object);
    std::vector<Accessible> out;
    std::function<void(const Accessible&)> walk = [&](const Accessible& a) {
        for (const Accessible& c : a.children()) {
            if (c.role() == role) out.push_back(c);
            walk(c);
        }
    };
    walk(*this);
    return out;
}

std::vector<std::string> Accessible::actions() const {
    std::vector<std::string> out;
    AtspiAction* action = atspi_accessible_get_action_iface(h_->object);
    if (!action) return out;
    const gint n = atspi_action_get_n_actions(action, nullptr);
    for (gint i = 0; i < n; ++i) out.push_back(taken(atspi_action_get_action_name(action, i, nullptr)));
    g_object_unref(action);
    return out;
}

bool Accessible::act(const std::string& name) const {
    AtspiAction* action = atspi_accessible_get_action_iface(h_->object);
    if (!action) return false;
    bool done = false;
    const gint n = atspi_action_get_n_actions(action, nullptr);
    // The loop ends at the first action that succeeds. If one with the right name is refused, a
    // later one of the same name is still tried.
    for (gint i = 0; i < n && !done; ++i)
        if (taken(atspi_action_get_action_name(action, i, nullptr)) == name)
            done = atspi_action_do_action(action, i, nullptr);
    g_object_unref(action);
    return done;
}

}  // namespace fusen_test
