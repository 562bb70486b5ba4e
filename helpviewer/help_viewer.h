// The help viewer: a window of its own that shows one topic of the help at a time, follows the
// links between topics, goes back and forward, lists the contents and searches every topic. It is
// an ordinary window beside the program's: it never waits for anything, and the program's modal
// dialogs do not shut it off, as a separate help program would not be.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "helpviewer/help_book.h"
#include "helpviewer/topic_view.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QUrl;

namespace helpviewer {

class HelpViewer final : public QWidget {
    Q_OBJECT

public:
    // Called with the file of a link whose topic cannot be shown.
    using MissingTopic = std::function<void(const QString& file)>;

    // `book` must outlive the viewer.
    HelpViewer(const HelpBook& book, MissingTopic missing);
    ~HelpViewer() override;

    // Goes to the topic (it becomes the newest step of the history).
    void showTopic(const HelpTopic& topic);
    void showContents();
    void back();
    void forward();
    // Shows the window, in front of the others and active; a minimised one comes back.
    void bringToFront();
    // The topic shown; null before the first.
    const HelpTopic* currentTopic() const { return current_; }

    // Follows a link as a click on it does (relative to the topic shown).
    void followLink(const QUrl& link);

    // The topic list shows the topics that hold the words (all of them without words); the first
    // one found is chosen by Enter in the search box.
    void search(const QString& words);

    TopicView& browser() const { return *browser_; }
    QLineEdit& searchBox() const { return *searchBox_; }
    QListWidget& topicList() const { return *topicList_; }
    QLabel& searchResult() const { return *searchResult_; }
    QPushButton& contentsButton() const { return *contents_; }
    QPushButton& backButton() const { return *back_; }
    QPushButton& forwardButton() const { return *forward_; }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void sourceChanged(const QUrl& url);
    void fillTopicList(const std::vector<const HelpTopic*>& topics);
    void openListed(int row);
    void markListed();  // the topic shown is the chosen one of the list, when listed
    void stayUsableUnderModalDialogs();

    const HelpBook& book_;
    MissingTopic missing_;
    const HelpTopic* current_ = nullptr;
    QString highlight_;  // the search words to mark in the next topic shown from the list
    QMetaObject::Connection modalClosed_;
    QPointer<QWidget> opener_;  // the window that was active when the viewer was asked for

    QPushButton* contents_;
    QPushButton* back_;
    QPushButton* forward_;
    QLineEdit* searchBox_;
    QListWidget* topicList_;
    QLabel* searchResult_;
    TopicView* browser_;
};

}  // namespace helpviewer
