/*
 * Answers a screen reader's questions about a help topic through Qt's accessibility interfaces.
 * The factory installed here gives a TopicView its TopicAccessible, which reads the live document,
 * cursor and scroll bars and keeps no copy of them. Links follow as LinkAccessible children; the
 * view makes them on request, keeps them and deletes them when its links change. Reader and view
 * share one state, the text cursor: a selection that exactly covers a link is the chosen link. The
 * factory must be installed before Qt is first asked for a view's element, so the TopicView
 * constructor does it.
 */
#include "helpviewer/topic_accessibility.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QWindow>

#include "helpviewer/topic_view.h"

namespace helpviewer {
namespace {

// The topic: a read-only text, its links after the parts of the widget.
class TopicAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TopicAccessible(TopicView* view) : QAccessibleWidget(view, QAccessible::StaticText) {}

    // The cast matters: the text interface is a second base at its own address, and a void pointer
    // to the whole object would be misread. Other interfaces stay with the base class.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return view()->toPlainText();
        return QAccessibleWidget::text(t);
    }

    // Widget parts come first, then links: with 2 parts and 3 links, children 2 to 4 are links 0
    // to 2. child() and indexOfChild() must keep the same shift.
    int childCount() const override { return partCount() + static_cast<int>(view()->links().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < partCount()) return QAccessibleWidget::child(index);
        // An index past the last link gives null, since linkAccessible checks the range.
        return view()->linkAccessible(index - partCount());
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Only elements already made can match; for any other child linkOf gives -1 and the base
        // class looks among the parts.
        const int link = view()->linkOf(child);
        return link >= 0 ? partCount() + link : QAccessibleWidget::indexOfChild(child);
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int links = static_cast<int>(view()->links().size());
        // Both the point and the link rectangles are in global pixels, so no mapping is needed.
        // Where rectangles overlap, the earlier link wins.
        for (int i = 0; i < links; ++i)
            if (view()->linkRect(i).contains(x, y)) return view()->linkAccessible(i);
        return QAccessibleWidget::childAt(x, y);
    }
    QAccessibleInterface* focusChild() const override {
        // The same two conditions set the focused state in LinkAccessible::state(); change them
        // together, or the text and its link will disagree about the focus.
        if (view()->hasFocus())
            if (const int chosen = view()->chosenLink(); chosen >= 0) return view()->linkAccessible(chosen);
        return QAccessibleWidget::focusChild();
    }

    // ---- the text ----
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        const QTextCursor c = view()->textCursor();
        // A text cursor holds one selection at most, so index 0 is the only valid one; otherwise
        // both offsets stay 0.
        if (selectionIndex != 0 || !c.hasSelection()) return;
        *startOffset = c.selectionStart();
        *endOffset = c.selectionEnd();
    }
    int selectionCount() const override { return view()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex != 0) return;
        QTextCursor c = view()->textCursor();
        c.clearSelection();
        view()->setTextCursor(c);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0) return;
        // This moves the user's real selection, and the view then checks whether it equals a link,
        // so selecting a link's exact range also chooses it.
        view()->setTextCursor(range(startOffset, endOffset));
    }
    int cursorPosition() const override { return view()->textCursor().position(); }
    void setCursorPosition(int position) override { view()->setTextCursor(range(position, position)); }
    QString text(int startOffset, int endOffset) const override {
        // Qt marks paragraph breaks in selected text with U+2029. Each is swapped for one newline,
        // so the length still agrees with the offsets.
        return range(startOffset, endOffset).selectedText().replace(QChar::ParagraphSeparator, u'\n');
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        // Finds the unit around the offset, then the unit holding the character just before it. By
        // characters, offset 5 lies in [5, 6), so position 4 is looked up and [4, 5) returned.
        const auto here = QAccessible::qAccessibleTextBoundaryHelper(range(offset, offset), boundary);
        return piece(QAccessible::qAccessibleTextBoundaryHelper(range(here.first - 1, here.first - 1), boundary),
                     startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        // The end of a unit is exclusive, so it is already a position in what follows: by
        // characters, offset 5 ends at 6 and gives [6, 7).
        const auto here = QAccessible::qAccessibleTextBoundaryHelper(range(offset, offset), boundary);
        return piece(QAccessible::qAccessibleTextBoundaryHelper(range(here.second, here.second), boundary), startOffset,
                     endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return piece(QAccessible::qAccessibleTextBoundaryHelper(range(offset, offset), boundary), startOffset,
                     endOffset);
    }
    // Qt counts the final paragraph separator too: a document holding just "Help" counts 5 and
    // gives 4, an empty one gives 0.
    int characterCount() const override { return std::max(0, view()->document()->characterCount() - 1); }
    QRect characterRect(int offset) const override { return view()->characterRect(offset); }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint scrolled(view()->horizontalScrollBar()->value(), view()->verticalScrollBar()->value());
        // Hit testing works in document coordinates, so the scrolled distance is added to the
        // viewport position. ExactHit gives -1 where no text lies under the point.
        const QPoint inDocument = view()->viewport()->mapFromGlobal(point) + scrolled;
        return view()->document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        QRect r = view()->cursorRect(range(startIndex, startIndex));
        r = r.united(view()->cursorRect(range(endIndex, endIndex)));
        QScrollBar* bar = view()->verticalScrollBar();
        const int height = view()->viewport()->height();
        // The rectangle is relative to the viewport, so a negative top is the distance to scroll
        // back. Below the lower edge, it scrolls just far enough, but never pushes the start out
        // of view: with height 200, a range from 150 to 260 scrolls by 60, one from 50 to 400 by
        // 50 rather than 200.
        if (r.top() < 0)
            bar->setValue(bar->value() + r.top());
        else if (r.bottom() > height)
            bar->setValue(bar->value() + std::min(r.top(), r.bottom() - height));
    }
    // The run of one character format around the offset; the formats themselves are not told.
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        const int count = characterCount();
        // -2 stands for the cursor and -1 for the end of the text. The cursor comes first because
        // it may itself stand at the end: in 10 characters, -2 becomes 10 and then 9. In an empty
        // text the offset ends as -1, and both bounds are returned as -1.
        if (offset == -2) offset = cursorPosition();
        if (offset == -1 || offset == count) offset = count - 1;
        *startOffset = *endOffset = -1;
        const QTextBlock block = view()->document()->findBlock(offset);
        if (offset < 0 || !block.isValid()) return {};
        *startOffset = block.position();
        *endOffset = block.position() + block.length();
        // The whole block, set above, remains the answer when no fragment holds the offset, as in
        // an empty paragraph or on its separator.
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().contains(offset)) {
                *startOffset = it.fragment().position();
                *endOffset = it.fragment().position() + it.fragment().length();
            }
        return {};
    }

private:
    // Holds because the constructor accepts nothing but a TopicView.
    TopicView* view() const { return static_cast<TopicView*>(widget()); }
    // The base class must be named: a plain childCount() would call the override above, which
    // calls this, without end.
    int partCount() const { return QAccessibleWidget::childCount(); }
    // Clamps both ends, because QTextCursor refuses a position outside the document and would stay
    // where it was. In a text of 10 characters, -1 and 99 become 0 and 10. The anchor is at start,
    // the cursor at end.
    QTextCursor range(int start, int end) const {
        QTextCursor c(view()->document());
        const int last = characterCount();
        c.setPosition(std::clamp(start, 0, last));
        c.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
        return c;
    }
    QString piece(QPair<int, int> bounds, int* startOffset, int* endOffset) const {
        *startOffset = bounds.first;
        *endOffset = bounds.second;
        return text(bounds.first, bounds.second);
    }
};

// One link of the topic. It is no object of its own (the events that tell of it carry it).
class LinkAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    LinkAccessible(TopicView& view, int link) : view_(&view), link_(link) {}

    // A reader may hold an element longer than its link exists. The guarded pointer turns null
    // with the view, and the index is checked against the present links; methods that read the
    // link ask this first.
    bool isValid() const override { return view_ && link_ < static_cast<int>(view_->links().size()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        const TopicLink& link = view_->links()[static_cast<std::size_t>(link_)];
        if (t == QAccessible::Name) return link.text;
        if (t == QAccessible::Value) return link.href;
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return isValid() ? view_->linkRect(link_) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invisible = true;
            return s;
        }
        s.focusable = true;
        s.linked = true;
        s.focused = view_->hasFocus() && view_->chosenLink() == link_;
        const QRect shown(view_->viewport()->mapToGlobal(QPoint(0, 0)), view_->viewport()->size());
        // An empty rectangle intersects nothing, so a link without visible extents also counts as
        // offscreen.
        if (!view_->isVisible() || !rect().intersects(shown)) s.offscreen = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // Press follows the link; SetFocus chooses it, as Tab does.
    QStringList actionNames() const override { return {pressAction(), setFocusAction()}; }
    void doAction(const QString& name) override {
        if (!isValid()) return;
        if (name == pressAction()) {
            // Once the reader's call is over: the new topic takes this element away.
            QTimer::singleShot(0, view_.data(), [view = view_, link = link_] {
                // The lambda copies the guarded pointer and the index instead of using this
                // element, which may be deleted before the timer fires. followLink checks the
                // index again.
                if (view) view->followLink(link);
            });
        } else if (name == setFocusAction()) {
            const TopicLink& link = view_->links()[static_cast<std::size_t>(link_)];
            QTextCursor c(view_->document());
            c.setPosition(link.start);
            c.setPosition(link.end, QTextCursor::KeepAnchor);
            // Focus is set before the cursor because the view tells a reader of a chosen link only
            // while it has the focus. The selection must run exactly from start to end, or
            // chosenLink() will not recognise it.
            view_->setFocus(Qt::OtherFocusReason);
            view_->setTextCursor(c);
            view_->ensureCursorVisible();
        }
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<TopicView> view_;
    int link_;
};

QAccessibleInterface* topicWidgets(const QString& className, QObject* object) {
    // Qt passes the class name with its namespace, so renaming or moving TopicView means changing
    // this string. Null leaves other objects to other factories.
    if (className == QLatin1String("helpviewer::TopicView"))
        if (auto* view = qobject_cast<TopicView*>(object)) return new TopicAccessible(view);
    return nullptr;
}

}  // namespace

void InstallTopicAccessibility() {
    // Every TopicView constructor calls this; the static initialiser runs once, however many views
    // are made.
    static const bool installed = [] {
        QAccessible::installFactory(topicWidgets);
        return true;
    }();
    (void)installed;
}

// The new element belongs to the caller: TopicView::linkAccessible registers it with Qt and later
// deletes it by its id.
QAccessibleInterface* NewLinkAccessible(TopicView& view, int link) { return new LinkAccessible(view, link); }

}  // namespace helpviewer
