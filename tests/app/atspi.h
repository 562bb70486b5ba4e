// Controls of a running program as a screen reader sees them, over AT-SPI, for end-to-end tests:
// find a control by its role and name and press it, instead of clicking at a pixel.
//
//     AccessibilityBus bus;                 // before the program starts (AccessibleEndToEnd does it)
//     startProgram();
//     auto app = Accessible::application("fusenban", 20s);
//     auto ok = app->find("push button", "OK", 10s);
//     ok->press();
//
// Roles are AT-SPI role names: "push button", "dialog", "label", "icon", "frame", "panel",
// "text", "radio button", "check box", "combo box", "list", "scroll bar", "slider",
// "menu item", "popup menu", "table", "table cell", "table column header".
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/app/e2e_fixture.h"

struct _AtspiAccessible;

namespace fusen_test {

// A private D-Bus session with the AT-SPI bus on it, for this process and the programs it starts
// afterwards (DBUS_SESSION_BUS_ADDRESS is set; Qt is told to publish its controls). Gone with the
// object.
class AccessibilityBus {
public:
    AccessibilityBus();
    ~AccessibilityBus();
    AccessibilityBus(const AccessibilityBus&) = delete;
    AccessibilityBus& operator=(const AccessibilityBus&) = delete;
    // Empty when the bus runs; otherwise what went wrong.
    const std::string& error() const { return error_; }

private:
    Process session_;
    Process launcher_;
    std::string error_;
};

struct ScreenBox {
    int x = 0, y = 0, width = 0, height = 0;
};

// Where a cell stands in its table, as a reader learns it.
struct TablePlace {
    int row = -1, column = -1;
    std::string columnHeader;  // the name of the column's header
};

// One element of a program's accessible tree.
class Accessible {
public:
    // The running application of that name (its executable's name), once it is on the bus.
    static std::optional<Accessible> application(const std::string& name, std::chrono::milliseconds timeout);

    std::string role() const;
    std::string name() const;
    std::vector<Accessible> children() const;
    std::optional<Accessible> parent() const;
    ScreenBox extents() const;  // screen pixels
    bool showing() const;
    // Whether the element has the state, by its AT-SPI nick: "checkable", "checked", "focused",
    // "selected", "default", "showing", "enabled".
    bool has(const std::string& state) const;
    // The key binding of its first action as a reader tells it ("L ﾋ"), empty when none.
    std::string keyBinding() const;
    std::string description() const;
    // The names of the labels that label it (a combo box's name comes this way on Linux).
    std::vector<std::string> labels() const;
    // The first showing element under this one (depth first) with the role and name (any name
    // when `name` is empty), looked for until `timeout` has passed.
    std::optional<Accessible> find(const std::string& role, const std::string& name,
                                   std::chrono::milliseconds timeout) const;
    // Runs the element's first action (a button's press). False when it has none.
    bool press() const;
    // The whole tree below, one element a line ("role 'name'", " [selected]" when selected), for
    // messages of failed tests.
    std::string dump() const;

    // ---- Tables, asked over AT-SPI's Table interface as a reader asks them ----
    // A table's rows and columns; nothing when the element is no table.
    std::optional<std::pair<int, int>> tableSize() const;
    // The cell of a table at a row and a column.
    std::optional<Accessible> tableCell(int row, int column) const;
    // Where this cell stands in the table that holds it: the row and the column that the table
    // gives for the cell's index in it, and that column's header (what a reader asks when the cell
    // has no TableCell interface of its own); nothing when its parent is no table.
    std::optional<TablePlace> placeInTable() const;
    // ---- Its text (the Text interface), as a reader reads a document ----
    // The whole text; nothing when the element has no text interface.
    std::optional<std::string> text() const;
    // Its lines, from the first, as a reader walks them line by line (each with its line break).
    std::vector<std::string> lines() const;

    // ---- links and list entries ----
    // Every element under this one (depth first) with the role, showing or not.
    std::vector<Accessible> findAll(const std::string& role) const;
    // The names of its actions, in order ("Press", "SetFocus", "Toggle").
    std::vector<std::string> actions() const;
    // Runs the action of that name. False when it has none of that name.
    bool act(const std::string& action) const;

    struct Handle;  // the libatspi object, owned

private:
    friend class EventLog;
    friend Accessible AccessibleOf(_AtspiAccessible* borrowed);
    explicit Accessible(std::shared_ptr<Handle> h) : h_(std::move(h)) {}
    std::shared_ptr<Handle> h_;
};

// What a screen reader is told while the log lives: the elements that gained the focus, in order
// (a popup menu is in no window's tree; a reader learns of it and its items only this way).
class EventLog {
public:
    EventLog();
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;
    // The first element since the last call (or since the log began) that gained the focus with
    // that role and name (any role or name when empty), waited for until `timeout` has passed.
    std::optional<Accessible> focused(const std::string& role, const std::string& name,
                                      std::chrono::milliseconds timeout);
    // Every focus heard so far, one a line ("role 'name'"), for messages of failed tests.
    std::string heard() const;
    // The texts removed from text boxes so far ("object:text-changed:delete"), in order.
    std::vector<std::string> removedTexts();
    // The new names of elements renamed so far ("object:property-change:accessible-name"), in order.
    std::vector<std::string> newNames();
    // The last element a reader was told of, a focused element or an activated window ("role 'name'"):
    // what the reader spoke last.
    std::string lastTold();
    // The elements told shown or hidden so far ("object:state-changed:showing"), in order.
    std::vector<Accessible> shownOrHidden();
    // Focus and caret moves so far, in the order they came ("focus text '検索'", "caret text '検索'").
    std::vector<std::string> story();

    struct Listener;

private:
    std::unique_ptr<Listener> listener_;
    std::size_t next_ = 0;
};

// The end-to-end fixture with an accessibility bus: a program started by the test publishes its
// windows and controls there.
class AccessibleEndToEnd : public EndToEnd {
protected:
    void SetUp() override {
        EndToEnd::SetUp();
        if (HasFatalFailure()) return;
        bus_ = std::make_unique<AccessibilityBus>();
        ASSERT_EQ(bus_->error(), "");
    }
    void TearDown() override {
        program_.kill();
        bus_.reset();
        EndToEnd::TearDown();
    }
    std::unique_ptr<AccessibilityBus> bus_;
};

}  // namespace fusen_test
