#include "forms/text/sjis_guard.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <utility>

#include "core/title.h"

namespace forms {
namespace {

// More than this many refused characters are named as the first ones "ほか" (and others).
constexpr std::size_t kNamedAtMost = 5;

bool needsLooking(const QString& text, sjis::Reading reading) {
    for (QChar c : text)
        if (c.unicode() >= 0x80 || (c == u'\\' && reading == sjis::Reading::Memo)) return true;
    return false;
}

}  // namespace

SjisGuard::SjisGuard(QWidget* box, core::Program& program, sjis::Reading reading)
    : QObject(box), box_(box), program_(program), reading_(reading) {}

SjisGuard* SjisGuard::attach(QPlainTextEdit* box, core::Program& program, sjis::Reading reading) {
    auto* guard = new SjisGuard(box, program, reading);
    guard->plain_ = box;
    guard->previous_ = box->toPlainText();
    // The document tells of a change before the box's own textChanged, so every handler of the box
    // sees the text once the guard has put it right.
    connect(box->document(), &QTextDocument::contentsChange, guard, [guard](int, int, int) { guard->textChanged(); });
    box->installEventFilter(guard);
    return guard;
}

SjisGuard* SjisGuard::attach(QLineEdit* box, core::Program& program, sjis::Reading reading) {
    auto* guard = new SjisGuard(box, program, reading);
    guard->line_ = box;
    guard->previous_ = box->text();
    connect(box, &QLineEdit::textChanged, guard, [guard](const QString&) { guard->textChanged(); });
    box->installEventFilter(guard);
    return guard;
}

void SjisGuard::load(const QString& text) {
    quiet_ = true;
    if (plain_)
        plain_->setPlainText(text);
    else if (line_)
        line_->setText(text);
    quiet_ = false;
    previous_ = boxText();
}

QString SjisGuard::boxText() const {
    if (!box_) return {};
    return plain_ ? plain_->toPlainText() : line_->text();
}

void SjisGuard::textChanged() {
    if (quiet_ || !box_) return;
    const QString now = boxText();
    // Every edit of a text box changes one stretch of it; what lies before and after was looked
    // at already (or loaded as it is stored).
    const qsizetype shorter = std::min(now.size(), previous_.size());
    qsizetype head = 0;
    while (head < shorter && now[head] == previous_[head]) ++head;
    qsizetype tail = 0;
    while (tail < shorter - head && now[now.size() - 1 - tail] == previous_[previous_.size() - 1 - tail]) ++tail;
    if (head > 0 && now[head - 1].isHighSurrogate()) --head;
    if (tail > 0 && now[now.size() - tail].isLowSurrogate()) --tail;
    const qsizetype length = now.size() - head - tail;
    if (length > 0) {
        const QString inserted = now.mid(head, length);
        if (needsLooking(inserted, reading_)) {
            const QString right = cleaned(inserted);
            if (right != inserted) {
                replaceStretch(static_cast<int>(head), static_cast<int>(length), right);
                // A screen reader heard the refused character arrive; it hears it go too.
                QAccessibleTextUpdateEvent gone(box_, static_cast<int>(head), inserted, right);
                QAccessible::updateAccessibility(&gone);
            }
        }
    }
    previous_ = boxText();
}

QString SjisGuard::cleaned(const QString& text) {
    QString out;
    out.reserve(text.size());
    bool refusedAny = false;
    for (char32_t c : text.toUcs4()) {
        if (c < 0x80 && c != U'\\') {
            out += QChar(static_cast<char16_t>(c));
            continue;
        }
        if (auto form = sjis::storedForm(c, reading_)) {
            out += QString::fromUcs4(&*form, 1);
        } else {
            refused_.push_back(c);
            refusedAny = true;
        }
    }
    if (refusedAny && !reportPosted_) {
        // Said once the change is over: a modal message in the middle of an input method's commit
        // would take the focus from the box while the input method is still talking to it.
        reportPosted_ = true;
        QMetaObject::invokeMethod(this, &SjisGuard::reportRefused, Qt::QueuedConnection);
    }
    return out;
}

void SjisGuard::replaceStretch(int from, int length, const QString& with) {
    const int shift = static_cast<int>(with.size()) - length;
    auto moved = [&](int at) {
        if (at >= from + length) return at + shift;
        if (at > from) return from + static_cast<int>(with.size());
        return at;
    };
    quiet_ = true;
    if (plain_) {
        QTextCursor caret = plain_->textCursor();
        const int position = caret.position(), anchor = caret.anchor();
        QTextCursor stretch(plain_->document());
        stretch.setPosition(from);
        stretch.setPosition(from + length, QTextCursor::KeepAnchor);
        // One step with the edit it mends, so that undo takes back both.
        stretch.joinPreviousEditBlock();
        stretch.insertText(with);
        stretch.endEditBlock();
        caret.setPosition(moved(anchor));
        caret.setPosition(moved(position), QTextCursor::KeepAnchor);
        plain_->setTextCursor(caret);
    } else if (line_) {
        const int position = line_->cursorPosition();
        line_->setSelection(from, length);
        line_->insert(with);
        line_->setCursorPosition(moved(position));
    }
    quiet_ = false;
}

bool SjisGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::InputMethod || watched != box_) return false;
    auto* e = static_cast<QInputMethodEvent*>(event);
    ++inputMethodEvents_;
    if (e->commitString().isEmpty()) return false;  // a preedit alone is no text yet
    const QString right = cleaned(e->commitString());
    if (right != e->commitString()) e->setCommitString(right, e->replacementStart(), e->replacementLength());
    if (e->preeditString().isEmpty() || right.isEmpty()) return false;

    // The commit first, with no preedit, then the preedit by itself.
    QInputMethodEvent commitOnly;
    commitOnly.setCommitString(right, e->replacementStart(), e->replacementLength());
    QInputMethodEvent preeditOnly(e->preeditString(), e->attributes());
    const QPointer<QWidget> box = box_;
    const QPointer<SjisGuard> self(this);
    const int before = inputMethodEvents_;
    QCoreApplication::sendEvent(box, &commitOnly);
    // Unless the input method spoke again meanwhile (it commits its preedit when a message takes
    // the focus): then the preedit of this event is gone.
    if (box && self && inputMethodEvents_ == before + 1) QCoreApplication::sendEvent(box, &preeditOnly);
    e->accept();
    return true;
}

void SjisGuard::reportRefused() {
    reportPosted_ = false;
    if (refused_.empty()) return;
    const std::u32string refused = std::exchange(refused_, {});
    if (program_.services.messages)
        program_.services.messages->showUtf8(core::ProgramTitle(), refusalMessage(refused), core::MsgIcon::Exclamation,
                                             core::MsgButtons::Ok);
}

std::string SjisGuard::refusalMessage(const std::u32string& refused) {
    std::u32string named;
    bool more = false;
    for (char32_t c : refused) {
        if (named.find(c) != std::u32string::npos) continue;
        if (named.size() == kNamedAtMost) {
            more = true;
            break;
        }
        named.push_back(c);
    }
    std::string text;
    for (std::size_t i = 0; i < named.size(); ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(named[i]));
        if (i > 0) text += "、";
        text += "「" + sjis::utf8Of(named[i]) + "」(" + code + ")";
    }
    if (more) text += " ほか";
    text += " はShift-JISにない文字のため入力できません";
    return text;
}

}  // namespace forms
