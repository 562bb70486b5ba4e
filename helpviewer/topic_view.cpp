#include "helpviewer/topic_view.h"

#include <QAbstractTextDocumentLayout>
#include <QFocusEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>

#include "helpviewer/topic_accessibility.h"

namespace helpviewer {

std::vector<TopicLink> LinksOf(const QTextDocument& document) {
    std::vector<TopicLink> links;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        bool joinable = false;  // the last link ends where the next fragment begins, in this block
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const QString href = format.isAnchor() ? format.anchorHref() : QString();
            if (href.isEmpty()) {
                joinable = false;
                continue;
            }
            if (joinable && links.back().href == href && links.back().end == fragment.position()) {
                links.back().end = fragment.position() + fragment.length();
                links.back().text += fragment.text();
            } else {
                links.push_back({fragment.position(), fragment.position() + fragment.length(), fragment.text(), href});
            }
            joinable = true;
        }
    }
    for (TopicLink& link : links) {
        // A picture inside a link stands in the text as one replacement character; what a
        // reader hears are the words.
        link.text.remove(QChar::ObjectReplacementCharacter);
        link.text.replace(QChar::LineSeparator, u' ');
        link.text = link.text.simplified();
        if (link.text.isEmpty()) link.text = link.href;
    }
    return links;
}

TopicView::TopicView(QWidget* parent) : QTextBrowser(parent) {
    InstallTopicAccessibility();
    connect(document(), &QTextDocument::contentsChanged, this, [this] { documentChanged(); });
    // A new topic is a new set of links at once, before a reader asks for them. (No reorder
    // event: Qt's bridge turns it into one "child added" for every child, each of which a client
    // of AT-SPI answers with questions of its own, seconds of them on a slow machine; a reader
    // asks for the children of the text anew when the new topic's name comes.)
    connect(this, &QTextBrowser::sourceChanged, this, [this] { refreshLinks(); });
    connect(this, &QTextEdit::selectionChanged, this, [this] { tellChosenLink(); });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] { tellChosenLink(); });
}

TopicView::~TopicView() {
    for (QAccessible::Id id : linkIds_)
        if (id) QAccessible::deleteAccessibleInterface(id);
}

const std::vector<TopicLink>& TopicView::links() const { return links_; }

void TopicView::refreshLinks() {
    std::vector<TopicLink> now = LinksOf(*document());
    // The document changes more often than its links do (a picture loaded, a line laid out
    // anew): a reader keeps the elements of links that stayed what they were.
    if (now == links_) return;
    links_ = std::move(now);
    for (QAccessible::Id id : linkIds_)
        if (id) QAccessible::deleteAccessibleInterface(id);
    linkIds_.clear();
    told_ = -1;
}

int TopicView::chosenLink() const {
    const QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) return -1;
    const std::vector<TopicLink>& all = links();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].start == cursor.selectionStart() && all[i].end == cursor.selectionEnd()) return static_cast<int>(i);
    return -1;
}

void TopicView::followLink(int link) {
    if (link < 0 || link >= static_cast<int>(links().size())) return;
    emit anchorClicked(QUrl(links()[static_cast<std::size_t>(link)].href));
}

QRect TopicView::characterRect(int offset) const {
    const QTextBlock block = document()->findBlock(offset);
    if (!block.isValid() || offset < 0 || offset >= document()->characterCount() - 1) return {};
    const QTextLayout* layout = block.layout();
    const int inBlock = offset - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    if (!line.isValid()) return {};
    const qreal x = line.cursorToX(inBlock);
    qreal next = line.cursorToX(inBlock + 1);
    if (next <= x) next = x + 1;  // the end of a line, or a character of no width
    const QPointF inDocument = layout->position() + QPointF(x, line.y());
    const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
    const QRect inViewport = QRectF(inDocument, QSizeF(next - x, line.height())).toAlignedRect().translated(-scrolled);
    return QRect(viewport()->mapToGlobal(inViewport.topLeft()), inViewport.size());
}

QRect TopicView::linkRect(int link) const {
    if (link < 0 || link >= static_cast<int>(links().size())) return {};
    const TopicLink& l = links()[static_cast<std::size_t>(link)];
    QRect r;
    for (int i = l.start; i < l.end; ++i) r = r.united(characterRect(i));
    return r;
}

QAccessibleInterface* TopicView::linkAccessible(int link) const {
    const std::size_t n = links().size();
    if (link < 0 || static_cast<std::size_t>(link) >= n) return nullptr;
    linkIds_.resize(n, 0);
    QAccessible::Id& id = linkIds_[static_cast<std::size_t>(link)];
    if (!id) id = QAccessible::registerAccessibleInterface(NewLinkAccessible(const_cast<TopicView&>(*this), link));
    return QAccessible::accessibleInterface(id);
}

int TopicView::linkOf(const QAccessibleInterface* element) const {
    for (std::size_t i = 0; i < linkIds_.size(); ++i)
        if (linkIds_[i] && QAccessible::accessibleInterface(linkIds_[i]) == element) return static_cast<int>(i);
    return -1;
}

void TopicView::documentChanged() {
    // Looked at once the change is over: a link's element may be what asked for the change (its
    // Press), and it is not taken away under its own feet.
    if (refreshDue_) return;
    refreshDue_ = true;
    QTimer::singleShot(0, this, [this] {
        refreshDue_ = false;
        refreshLinks();
    });
}

void TopicView::tellChosenLink() {
    if (!hasFocus()) return;
    const int chosen = chosenLink();
    if (chosen == told_) return;
    told_ = chosen;
    // The link chosen has the focus to a reader; once no link is chosen (a click into the text),
    // the text has it again.
    if (chosen >= 0) {
        QAccessibleEvent focus(linkAccessible(chosen), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    } else {
        QAccessibleEvent focus(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

bool TopicView::focusNextPrevChild(bool next) {
    // Tab from link to link moves the selection without a signal of its own.
    const bool done = QTextBrowser::focusNextPrevChild(next);
    tellChosenLink();
    return done;
}

void TopicView::focusInEvent(QFocusEvent* e) {
    QTextBrowser::focusInEvent(e);
    // Qt tells of the view's focus once this event is over; the link chosen comes after it.
    QTimer::singleShot(0, this, [this] { tellChosenLink(); });
}

void TopicView::focusOutEvent(QFocusEvent* e) {
    QTextBrowser::focusOutEvent(e);
    if (told_ >= 0) {
        QAccessible::State changed;
        changed.focused = true;
        QAccessibleStateChangeEvent lost(linkAccessible(told_), changed);
        QAccessible::updateAccessibility(&lost);
    }
    told_ = -1;
}

}  // namespace helpviewer
