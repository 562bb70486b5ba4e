#include "forms/access_key_menu.h"

#include <QKeyEvent>

namespace forms {

AccessCaption SplitCaption(const QString& designed) {
    AccessCaption out;
    for (qsizetype i = 0; i < designed.size(); ++i) {
        QChar c = designed[i];
        if (c == u'&' && i + 1 < designed.size()) {
            QChar key = designed[++i];
            if (key == u'&') {  // "&&" is a plain ampersand
                out.text += u"&&";
                continue;
            }
            if (out.keys.empty()) out.text += u'&';
            out.text += key;
            out.keys.push_back(FoldAccessKey(key));
            continue;
        }
        out.text += c;
    }
    return out;
}

QChar FoldAccessKey(QChar c) {
    QString s = QString(c).normalized(QString::NormalizationForm_KC);  // half-width kana to full width
    QChar f = s.isEmpty() ? c : s[0];
    char16_t u = f.unicode();
    if (u >= u'ぁ' && u <= u'ゖ') f = QChar(static_cast<char16_t>(u + (u'ァ' - u'ぁ')));  // hiragana to katakana
    return f.toUpper();
}

bool IsPopupMenuKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers mods =
        event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return (event.key() == Qt::Key_Menu && mods == Qt::NoModifier) ||
           (event.key() == Qt::Key_F10 && mods == Qt::ShiftModifier);
}

QAction* AccessKeyMenu::addDesignedItem(const QString& designedCaption) {
    if (designedCaption == u"-") return addSeparator();
    AccessCaption split = SplitCaption(designedCaption);
    QAction* a = addAction(split.text);
    keyed_.push_back({a, split.keys});
    return a;
}

QAction* AccessKeyMenu::actionForKey(const QString& typed) const {
    if (typed.size() != 1) return nullptr;
    QChar key = FoldAccessKey(typed[0]);
    for (const Keyed& k : keyed_) {
        if (!k.action->isEnabled() || !k.action->isVisible()) continue;
        for (QChar c : k.keys)
            if (c == key) return k.action;
    }
    return nullptr;
}

void AccessKeyMenu::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QMenu::keyPressEvent(event);
        return;
    }
    if (QAction* a = actionForKey(event->text())) {
        // Choosing through the active item closes the menu the way a click does, so exec()
        // returns the item and a command never runs while its menu is still open.
        setActiveAction(a);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QMenu::keyPressEvent(&enter);
        return;
    }
    QMenu::keyPressEvent(event);
}

}  // namespace forms
