// A popup menu whose items answer to every access key of their caption: the Latin one that Qt
// underlines and the half-width katakana one (typed in kana input, or as hiragana through an
// input method).
#pragma once

#include <QMenu>
#include <vector>

namespace controlbar {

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

}  // namespace controlbar
