// The text of a help topic, with its links as a reader finds them: each link is an element of its
// own inside the text (named by its words, pressed to follow it), and the link that Tab chooses
// gains the focus for the reader as it does for the eye. Qt's own text browser lets Tab walk the
// links, but tells a reader nothing of them.
#pragma once

#include <QAccessible>
#include <QRect>
#include <QString>
#include <QTextBrowser>
#include <vector>

class QTextDocument;

namespace helpviewer {

// One link of a topic: its characters [start, end) in the document, the words it shows, where it
// leads.
struct TopicLink {
    int start = 0;
    int end = 0;
    QString text;
    QString href;
    bool operator==(const TopicLink&) const = default;
};

// The links of the document in the order of the text; a link split by a change of style (a word
// in bold inside it) is one link.
std::vector<TopicLink> LinksOf(const QTextDocument& document);

class TopicView final : public QTextBrowser {
    Q_OBJECT

public:
    explicit TopicView(QWidget* parent);
    ~TopicView() override;

    const std::vector<TopicLink>& links() const;
    // The link that Tab (or a click on it) has chosen: the selection is that link. -1 for none.
    int chosenLink() const;
    // Follows the link as a click on it does.
    void followLink(int link);
    // Where the link's words stand on the screen (global pixels); empty when none of them shows.
    QRect linkRect(int link) const;
    // Where a character stands on the screen (global pixels); empty when it is no character.
    QRect characterRect(int offset) const;
    // What a reader sees of a link, made when it is first asked for and kept until the topic
    // changes.
    QAccessibleInterface* linkAccessible(int link) const;
    // The link of a reader's element of this view, -1 when it is none of them.
    int linkOf(const QAccessibleInterface* element) const;

protected:
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void documentChanged();
    void refreshLinks();
    void tellChosenLink();

    std::vector<TopicLink> links_;
    bool refreshDue_ = false;
    mutable std::vector<QAccessible::Id> linkIds_;  // 0: not made yet
    int told_ = -1;                                 // the link a reader was last told has the focus
};

}  // namespace helpviewer
