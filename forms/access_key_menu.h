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
    // What a screen reader says: the caption without its access keys, "左側整列" for
    // "左側整列(&L&ﾋ)", and the keys as written, "L ﾋ" (typed alone in an open menu).
    QString spoken;
    QString keyText;
};
AccessCaption SplitCaption(const QString& designed);

// The form of a typed key that the access keys are compared in: Latin letters in upper case,
// katakana of either width and hiragana as full-width katakana.
QChar FoldAccessKey(QChar c);

// The keys that open a window's popup menu from the keyboard: the Menu key and Shift+F10.
bool IsPopupMenuKey(const QKeyEvent& event);

class AccessKeyMenu : public QMenu {
    Q_OBJECT

public:
    explicit AccessKeyMenu(QWidget* parent = nullptr);
    // Adds an item from its designed caption ("左側整列(&L&ﾋ)"); "-" adds a separator.
    QAction* addDesignedItem(const QString& designedCaption);
    // The title with its access keys ("ﾌｧｲﾙ(&F&ﾌ)"), as a menu bar shows it.
    void setDesignedTitle(const QString& designedCaption);
    // Whether the action is an item of this menu (separators too) or its title.
    bool knows(const QAction* action) const { return keyedOf(action) != nullptr; }
    // The item that a typed text chooses, or null.
    QAction* actionForKey(const QString& typed) const;
    // An item's caption and keys as a screen reader says them (empty for an item of another menu).
    QString spokenName(const QAction* action) const;
    QString spokenKeys(const QAction* action) const;
    // Chooses an item as its key does: the menu closes and exec() returns it.
    void choose(QAction* action);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Keyed {
        QAction* action;
        std::vector<QChar> keys;
        QString spoken;
        QString keyText;
    };
    const Keyed* keyedOf(const QAction* action) const;
    std::vector<Keyed> keyed_;
};

}  // namespace forms
