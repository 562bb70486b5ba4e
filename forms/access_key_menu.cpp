#include "forms/access_key_menu.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QWindow>

#include "forms/controls/control_accessibility.h"

namespace forms {
namespace {

// The length of a group of access keys alone in brackets at `open` ("(&L&ﾋ)"), or 0.
qsizetype KeyGroupLength(const QString& designed, qsizetype open) {
    if (designed[open] != u'(') return 0;
    qsizetype i = open + 1;
    int keys = 0;
    while (i + 1 < designed.size() && designed[i] == u'&' && designed[i + 1] != u'&') {
        i += 2;
        ++keys;
    }
    return keys > 0 && i < designed.size() && designed[i] == u')' ? i + 1 - open : 0;
}

}  // namespace

AccessCaption SplitCaption(const QString& designed) {
    AccessCaption out;
    for (qsizetype i = 0; i < designed.size(); ++i) {
        QChar c = designed[i];
        if (const qsizetype group = KeyGroupLength(designed, i); group > 0) {
            // A reader would spell the bracket out; the keys are told as keys instead.
            out.text += u'(';
            for (qsizetype k = i + 2; k < i + group - 1; k += 2) {
                if (out.keys.empty()) out.text += u'&';
                out.text += designed[k];
                out.keys.push_back(FoldAccessKey(designed[k]));
                if (!out.keyText.isEmpty()) out.keyText += u' ';
                out.keyText += designed[k];
            }
            out.text += u')';
            i += group - 1;
            continue;
        }
        if (c == u'&' && i + 1 < designed.size()) {
            QChar key = designed[++i];
            if (key == u'&') {  // "&&" is a plain ampersand
                out.text += u"&&";
                out.spoken += u'&';
                continue;
            }
            if (out.keys.empty()) out.text += u'&';
            out.text += key;
            out.spoken += key;
            out.keys.push_back(FoldAccessKey(key));
            if (!out.keyText.isEmpty()) out.keyText += u' ';
            out.keyText += key;
            continue;
        }
        out.text += c;
        out.spoken += c;
    }
    out.spoken = out.spoken.trimmed();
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

AccessKeyMenu::AccessKeyMenu(QWidget* parent) : QMenu(parent) { InstallAccessibleFactories(); }

void AccessKeyMenu::setDesignedTitle(const QString& designedCaption) {
    AccessCaption split = SplitCaption(designedCaption);
    setTitle(split.text);
    for (Keyed& k : keyed_)
        if (k.action == menuAction()) {
            k = {menuAction(), {}, split.spoken, split.keyText};
            return;
        }
    // Kept apart from the items' keys: the title's keys work in the menu bar, not in the menu.
    keyed_.push_back({menuAction(), {}, split.spoken, split.keyText});
}

QAction* AccessKeyMenu::addDesignedItem(const QString& designedCaption) {
    if (designedCaption == u"-") {
        QAction* separator = addSeparator();
        keyed_.push_back({separator, {}, {}, {}});
        return separator;
    }
    AccessCaption split = SplitCaption(designedCaption);
    QAction* a = addAction(split.text);
    keyed_.push_back({a, split.keys, split.spoken, split.keyText});
    return a;
}

const AccessKeyMenu::Keyed* AccessKeyMenu::keyedOf(const QAction* action) const {
    for (const Keyed& k : keyed_)
        if (k.action == action) return &k;
    return nullptr;
}

QString AccessKeyMenu::spokenName(const QAction* action) const {
    const Keyed* k = keyedOf(action);
    return k ? k->spoken : QString();
}

QString AccessKeyMenu::spokenKeys(const QAction* action) const {
    const Keyed* k = keyedOf(action);
    return k ? k->keyText : QString();
}

void AccessKeyMenu::choose(QAction* action) {
    // Choosing through the active item closes the menu the way a click does, so exec() returns
    // the item and a command never runs while its menu is still open.
    setActiveAction(action);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QMenu::keyPressEvent(&enter);
}

void AccessKeyMenu::showEvent(QShowEvent* event) {
    QMenu::showEvent(event);
    // A menu opened with nothing highlighted tells a reader only that a menu opened: highlight
    // the first item, so its name is said (and Enter chooses what was heard).
    if (QWindow* w = windowHandle()) w->installEventFilter(this);
    if (activeAction()) return;
    for (QAction* a : actions()) {
        if (a->isSeparator() || !a->isVisible() || !a->isEnabled()) continue;
        setActiveAction(a);
        break;
    }
}

bool AccessKeyMenu::eventFilter(QObject* watched, QEvent* event) {
    // The window system hands the keyboard to the open menu after it shows, and Qt's bridge then
    // tells a reader that the window under the menu was activated: the reader speaks that window
    // and its text, and the item heard at opening is forgotten. Said again once the menu has the
    // keyboard, the item is the last thing heard.
    if (watched == windowHandle() && event->type() == QEvent::FocusIn && isVisible() && activeAction()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(static_cast<int>(actions().indexOf(activeAction())));
        QAccessible::updateAccessibility(&focus);
    }
    return QMenu::eventFilter(watched, event);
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
        choose(a);
        return;
    }
    QMenu::keyPressEvent(event);
}

}  // namespace forms
