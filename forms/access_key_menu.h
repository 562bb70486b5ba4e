// A popup menu whose items answer to every access key of their caption: the Latin one that Qt
// underlines and the half-width katakana one (typed in kana input, or as hiragana through an
// input method).
#pragma once

#include <QChar>
#include <QKeyEvent>
#include <QMenu>
#include <QString>
#include <vector>

namespace forms {

// A caption split for Qt: the text as the menu shows it (the first access key marked for Qt's
// underline, the other marks removed) and every access key in order.
struct AccessCaption {
    QString text;
    std::vector<QChar> keys;
};
AccessCaption SplitCaption(const QString& designed);

// The form of a typed key that the access keys are compared in: Latin letters in upper case,
// katakana of either width and hiragana as full-width katakana.
QChar FoldAccessKey(QChar c);

// The keys that open a window's popup menu from the keyboard: the Menu key and Shift+F10.
bool IsPopupMenuKey(const QKeyEvent& event);

class AccessKeyMenu : public QMenu {
public:
    using QMenu::QMenu;
    // Adds an item from its designed caption ("左側整列(&L&ﾋ)"); "-" adds a separator.
    QAction* addDesignedItem(const QString& designedCaption);
    // The item that a typed text chooses, or null.
    QAction* actionForKey(const QString& typed) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Keyed {
        QAction* action;
        std::vector<QChar> keys;
    };
    std::vector<Keyed> keyed_;
};

}  // namespace forms
