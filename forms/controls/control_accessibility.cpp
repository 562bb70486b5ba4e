#include "forms/controls/control_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <memory>

#include "forms/controls/auto_label.h"
#include "forms/controls/controls.h"
#include "forms/host_window.h"
#include "forms/menu_accessibility.h"
#include "forms/text/line_box.h"

namespace forms {
namespace {

constexpr const char* kChoosable = "fusenChoosable";
constexpr const char* kChosen = "fusenChosen";
constexpr const char* kSilent = "fusenSilent";

// The program's labels (the self-sizing ones: the clock of the bar, a memo's text; the fixed ones:
// the sample, the swatches) are read as text labels with their text.
template <class Label>
class LabelAccessible final : public QAccessibleWidget {
public:
    explicit LabelAccessible(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const Label*>(widget());
        if (label->property(kSilent).toBool() && (t == QAccessible::Name || t == QAccessible::Value)) return {};
        if (t == QAccessible::Name) {
            // A name given by the program wins; otherwise the text is the name. (Qt's own name of
            // a widget without one is the title of the frame it stands in, which would read every
            // label of a frame alike.) A label still empty says what it will show.
            const QString given = label->accessibleName();
            if (!given.isEmpty()) return given;
            return label->text().isEmpty() ? label->accessibleDescription() : shown();
        }
        if (t == QAccessible::Value) return shown();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (widget()->property(kSilent).toBool()) s.invisible = true;
        if (widget()->property(kChoosable).toBool()) {
            s.selectable = true;
            s.selected = widget()->property(kChosen).toBool();
        }
        return s;
    }

private:
    // A memo's text keeps its CR LF; a reader reads a line break, not a carriage return.
    QString shown() const { return ReadersText(static_cast<const Label*>(widget())->text()); }
};

// The program's borderless windows (the bar, the memos) and the help viewer are windows to a
// reader, named for what they are (the captions of the bar and the memos are all the program's
// title), with what they show as description. A window that is a text of its own (a memo) is also
// read as a text, line by line and word by word, the way a reader reads a document; it is never
// edited this way, and has neither a caret nor a selection.
class ProgramWindowAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ProgramWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface && label()) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && !widget()->accessibleName().isEmpty()) return widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }

    // Read only: no selection, the caret at the start.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    QString text(int startOffset, int endOffset) const override {
        const QString all = shown();
        const int n = static_cast<int>(all.size());
        if (endOffset < 0 || endOffset > n) endOffset = n;
        startOffset = std::clamp(startOffset, 0, endOffset);
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(shown().size()); }

    // Qt's own answer for a line is the whole text; the lines are the label's.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                         int* endOffset) const override {
        if (!isLines(type)) return QAccessibleTextInterface::textAtOffset(offset, type, startOffset, endOffset);
        return lineAt(lineOf(offset), startOffset, endOffset);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                             int* endOffset) const override {
        if (!isLines(type)) return QAccessibleTextInterface::textBeforeOffset(offset, type, startOffset, endOffset);
        return lineAt(lineOf(offset) - 1, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                            int* endOffset) const override {
        if (!isLines(type)) return QAccessibleTextInterface::textAfterOffset(offset, type, startOffset, endOffset);
        return lineAt(lineOf(offset) + 1, startOffset, endOffset);
    }

    // Where the label draws the character, measured with the label's font as the label lays out its
    // lines (a glyph of a fallback font may be a little wider or narrower).
    QRect characterRect(int offset) const override {
        const AutoLabel* l = label();
        const QString all = shown();
        if (!l || offset < 0 || offset >= all.size()) return {};
        const Place at = placeOf(all, offset);
        const QFontMetrics fm(l->font());
        const QString line = lineText(all, at.line);
        const int x = lineLeft(*l, fm, line) + fm.horizontalAdvance(line.left(at.column));
        const int width = all[offset] == u'\n' ? 0 : fm.horizontalAdvance(line.mid(at.column, 1));
        return QRect(l->mapToGlobal(QPoint(x, at.line * fm.lineSpacing())), QSize(width, fm.height()));
    }
    // The character under a point of the screen; the nearest line's start or end beside it, and -1
    // outside the window.
    int offsetAtPoint(const QPoint& point) const override {
        const AutoLabel* l = label();
        if (!l || !widget()->rect().contains(widget()->mapFromGlobal(point))) return -1;
        const QString all = shown();
        const QStringList lines = all.split(u'\n');
        const QFontMetrics fm(l->font());
        const QPoint p = l->mapFromGlobal(point);
        const int line = std::clamp(p.y() / std::max(1, fm.lineSpacing()), 0, static_cast<int>(lines.size()) - 1);
        const int start = lineStart(lines, line);
        const QString& text = lines[line];
        const int x = p.x() - lineLeft(*l, fm, text);
        for (int column = 0; column < text.size(); ++column)
            if (x < fm.horizontalAdvance(text.left(column + 1))) return start + column;
        return start + static_cast<int>(text.size());
    }

private:
    struct Place {
        int line = 0, column = 0;
    };

    const AutoLabel* label() const {
        const auto* window = qobject_cast<const HostWindow*>(widget());
        return window ? window->textForReaders() : nullptr;
    }
    QString shown() const {
        const AutoLabel* l = label();
        return l ? ReadersText(l->text()) : QString();
    }
    static bool isLines(QAccessible::TextBoundaryType type) {
        return type == QAccessible::LineBoundary || type == QAccessible::ParagraphBoundary;
    }
    static Place placeOf(const QString& all, int offset) {
        Place at;
        for (int i = 0; i < offset; ++i) {
            if (all[i] == u'\n') {
                ++at.line;
                at.column = 0;
            } else {
                ++at.column;
            }
        }
        return at;
    }
    static QString lineText(const QString& all, int line) { return all.section(u'\n', line, line); }
    // The offset of a line's first character: the lines before it, each with its break.
    static int lineStart(const QStringList& lines, int line) {
        int start = 0;
        for (int i = 0; i < line; ++i) start += static_cast<int>(lines[i].size()) + 1;
        return start;
    }
    // The line of an offset; the end of the text (-1 included) is on the last line, the caret (-2)
    // at the start.
    int lineOf(int offset) const {
        const QString all = shown();
        if (offset == -2) offset = cursorPosition();
        if (offset < 0 || offset > all.size()) offset = static_cast<int>(all.size());
        return placeOf(all, offset).line;
    }
    // A line with its line break, as a reader's line of a document is; nothing past the first or
    // the last line.
    QString lineAt(int line, int* startOffset, int* endOffset) const {
        const QString all = shown();
        const QStringList lines = all.split(u'\n');
        if (line < 0 || line >= lines.size()) {
            *startOffset = *endOffset = -1;
            return {};
        }
        const int start = lineStart(lines, line);
        const int end = std::min(start + static_cast<int>(lines[line].size()) + 1, static_cast<int>(all.size()));
        *startOffset = start;
        *endOffset = end;
        return all.mid(start, end - start);
    }
    // Where a line begins in the label, as it stands there by the label's alignment.
    static int lineLeft(const AutoLabel& l, const QFontMetrics& fm, const QString& line) {
        const int free = l.width() - fm.horizontalAdvance(line);
        switch (l.alignment()) {
            case Align::Centre:
                return free / 2;
            case Align::Right:
                return free;
            case Align::Left:
                break;
        }
        return 0;
    }
};

// A value bar is a slider with its value: Orca says "赤 スライダー 128" and moves it with the arrows.
class ValueBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ValueBarAccessible(ValueBar* bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return QString::number(bar()->value());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant& value) override { bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return bar()->singleStep(); }

private:
    ValueBar* bar() const { return static_cast<ValueBar*>(widget()); }
};

// ---- A grid of controls read as a table ----

constexpr const char* kTableParts = "fusenTableParts";

// Which controls of a panel head its columns and which are its cells, row after row; kept on the
// panel, where the views of the panel and of its controls look it up.
class TableParts final : public QObject {
public:
    TableParts(QWidget& panel, const std::vector<QWidget*>& headers, const std::vector<QWidget*>& cells)
        : QObject(&panel), headers_(headers.begin(), headers.end()), cells_(cells.begin(), cells.end()) {
        setObjectName(kTableParts);
    }

    static const TableParts* of(const QObject* panel) {
        if (!panel) return nullptr;
        return dynamic_cast<const TableParts*>(panel->findChild<QObject*>(kTableParts, Qt::FindDirectChildrenOnly));
    }

    int columns() const { return static_cast<int>(headers_.size()); }
    int rows() const { return columns() == 0 ? 0 : static_cast<int>(cells_.size()) / columns(); }
    int headerCount() const { return columns(); }
    int cellCount() const { return rows() * columns(); }
    QWidget* header(int column) const { return column >= 0 && column < columns() ? headers_[at(column)] : nullptr; }
    QWidget* cell(int index) const { return index >= 0 && index < cellCount() ? cells_[at(index)] : nullptr; }
    int indexOfHeader(const QObject* o) const { return indexIn(headers_, o); }
    int indexOfCell(const QObject* o) const {
        const int i = indexIn(cells_, o);
        return i < cellCount() ? i : -1;
    }

private:
    static std::size_t at(int i) { return static_cast<std::size_t>(i); }
    static int indexIn(const std::vector<QPointer<QWidget>>& list, const QObject* o) {
        for (std::size_t i = 0; o && i < list.size(); ++i)
            if (list[i] == o) return static_cast<int>(i);
        return -1;
    }
    std::vector<QPointer<QWidget>> headers_;
    std::vector<QPointer<QWidget>> cells_;
};

QAccessibleInterface* viewOf(QObject* o) { return o ? QAccessible::queryAccessibleInterface(o) : nullptr; }

// The panel: a table whose children are its column headers, then its cells row by row (the order
// of Qt's own tables, on which the bridge's index of a cell relies).
class TableAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TableAccessible(QWidget* panel) : QAccessibleWidget(panel, QAccessible::Table) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    int childCount() const override { return parts() ? parts()->headerCount() + parts()->cellCount() : 0; }
    QAccessibleInterface* child(int index) const override {
        const TableParts* p = parts();
        if (!p || index < 0) return nullptr;
        return viewOf(index < p->headerCount() ? p->header(index) : p->cell(index - p->headerCount()));
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const TableParts* p = parts();
        if (!p || !child) return -1;
        if (const int h = p->indexOfHeader(child->object()); h >= 0) return h;
        if (const int c = p->indexOfCell(child->object()); c >= 0) return p->headerCount() + c;
        return -1;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override {
        const TableParts* p = parts();
        if (!p || row < 0 || row >= p->rows() || column < 0 || column >= p->columns()) return nullptr;
        return viewOf(p->cell(row * p->columns() + column));
    }
    int columnCount() const override { return parts() ? parts()->columns() : 0; }
    int rowCount() const override { return parts() ? parts()->rows() : 0; }
    QString columnDescription(int column) const override {
        QAccessibleInterface* header = parts() ? viewOf(parts()->header(column)) : nullptr;
        return header ? header->text(QAccessible::Name) : QString();
    }
    QString rowDescription(int) const override { return {}; }
    // The reader's place in the table is the cell with the focus; nothing of it is selected.
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    const TableParts* parts() const { return TableParts::of(object()); }
};

// A column header or a cell of such a table: read as the label it is (its text, its silence when it
// shows a filler), with its place in the table.
class TablePartAccessible final : public QAccessibleWidget, public QAccessibleTableCellInterface {
public:
    TablePartAccessible(TextLabel* label, QAccessible::Role role)
        : QAccessibleWidget(label, role), label_(std::make_unique<LabelAccessible<TextLabel>>(label)) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface && role() == QAccessible::Cell)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override { return label_->text(t); }
    QAccessible::State state() const override { return label_->state(); }

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        const TableParts* p = parts();
        QAccessibleInterface* header = p ? viewOf(p->header(columnIndex())) : nullptr;
        if (!header) return {};
        return {header};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override {
        const TableParts* p = parts();
        const int i = p ? p->indexOfCell(object()) : -1;
        return i < 0 ? -1 : i % p->columns();
    }
    int rowIndex() const override {
        const TableParts* p = parts();
        const int i = p ? p->indexOfCell(object()) : -1;
        return i < 0 ? -1 : i / p->columns();
    }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return viewOf(widget()->parentWidget()); }

private:
    const TableParts* parts() const { return TableParts::of(widget()->parentWidget()); }
    std::unique_ptr<LabelAccessible<TextLabel>> label_;
};

// The views of a table's panel and of its parts; nothing for any other object.
QAccessibleInterface* tableWidgets(const QString& className, QObject* object) {
    if (className == QLatin1String("QWidget")) {
        if (TableParts::of(object)) return new TableAccessible(static_cast<QWidget*>(object));
        return nullptr;
    }
    if (className != QLatin1String("forms::TextLabel")) return nullptr;
    auto* label = qobject_cast<TextLabel*>(object);
    const TableParts* p = label ? TableParts::of(label->parentWidget()) : nullptr;
    if (!p) return nullptr;
    if (p->indexOfHeader(label) >= 0) return new TablePartAccessible(label, QAccessible::ColumnHeader);
    if (p->indexOfCell(label) >= 0) return new TablePartAccessible(label, QAccessible::Cell);
    return nullptr;
}

QAccessibleInterface* programWidgets(const QString& className, QObject* object) {
    if (QAccessibleInterface* table = tableWidgets(className, object)) return table;
    if (className == QLatin1String("forms::AutoLabel"))
        if (auto* label = qobject_cast<AutoLabel*>(object)) return new LabelAccessible<AutoLabel>(label);
    if (className == QLatin1String("forms::TextLabel"))
        if (auto* label = qobject_cast<TextLabel*>(object)) return new LabelAccessible<TextLabel>(label);
    if (className == QLatin1String("forms::HostWindow"))
        if (auto* window = qobject_cast<HostWindow*>(object)) return new ProgramWindowAccessible(window);
    if (className == QLatin1String("helpviewer::HelpViewer"))
        if (auto* viewer = qobject_cast<QWidget*>(object)) return new ProgramWindowAccessible(viewer);
    if (className == QLatin1String("forms::ValueBar"))
        if (auto* bar = qobject_cast<ValueBar*>(object)) return new ValueBarAccessible(bar);
    if (QAccessibleInterface* menu = MenuAccessible(className, object)) return menu;
    if (QAccessibleInterface* box = LineBoxAccessible(className, object)) return box;
    return nullptr;
}

}  // namespace

void InstallAccessibleFactories() {
    static const bool installed = [] {
        QAccessible::installFactory(programWidgets);
        return true;
    }();
    (void)installed;
}

void SetChosenForReaders(QWidget& control, bool chosen) {
    const bool was = control.property(kChosen).toBool();
    control.setProperty(kChoosable, true);
    control.setProperty(kChosen, chosen);
    if (was == chosen) return;
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(&control, changed);
    QAccessible::updateAccessibility(&event);
}

void SetSilentForReaders(QWidget& control, bool silent) {
    if (control.property(kSilent).toBool() == silent) return;
    control.setProperty(kSilent, silent);
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(&control, changed);
    QAccessible::updateAccessibility(&event);
    // Qt's bridge passes no change of "invisible" on; a reader keeps the showing state it last
    // heard (Orca left the days of a new month's first week out of the row it read) until told
    // that the control was shown or hidden.
    QAccessibleEvent shown(&control, silent ? QAccessible::ObjectHide : QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

void SetTableForReaders(QWidget& panel, std::vector<QWidget*> columnHeaders, std::vector<QWidget*> cells) {
    delete const_cast<TableParts*>(TableParts::of(&panel));
    new TableParts(panel, columnHeaders, cells);
    // Qt keeps the view it made of a control for the control's life: those made before the panel
    // was a table (a label's text set while the window was built) are dropped, and the next
    // question makes them as parts of the table.
    auto makeAnew = [](QObject* o) {
        if (QAccessibleInterface* view = QAccessible::queryAccessibleInterface(o))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(view));
    };
    makeAnew(&panel);
    for (QWidget* w : columnHeaders) makeAnew(w);
    for (QWidget* w : cells) makeAnew(w);
}

QString ReadersText(const QString& shown) {
    QString text = shown;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

void TellReadersTextReplaced(QWidget& window, const QString& shownBefore, const QString& shownNow) {
    if (!QAccessible::isActive() || shownBefore == shownNow) return;
    // The whole text replaced: a reader drops its copy and takes the new one.
    QAccessibleTextUpdateEvent replaced(&window, 0, ReadersText(shownBefore), ReadersText(shownNow));
    QAccessible::updateAccessibility(&replaced);
}

QString WithoutAccessKeys(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

}  // namespace forms
