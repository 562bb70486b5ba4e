// Keeps a text box to what Shift-JIS can hold, whatever brings the text in: typing, pasting,
// dropping, the input method's commits, or the program itself.
//
// A character that Shift-JIS cannot hold (an emoji, a character outside code page 932) is taken
// out again at once and named, with its U+ code, in a message; the rest of the text stays. A
// character that Shift-JIS keeps only as a look-alike becomes that look-alike at once, so that the
// box shows what will be stored (in a memo text a typed backslash becomes the yen sign, byte 5C).
// Only committed text is looked at: the input method's preedit is left as it is. A commit that
// arrives together with a new preedit is handed to the box on its own first and the preedit after
// it, so that whatever watches the text (the byte-limit rule of a dialog) sees committed text with
// no preedit shown, and its cut never touches the preedit.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <string>

#include "core/program.h"
#include "sjis/reading.h"

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace forms {

class SjisGuard final : public QObject {
    Q_OBJECT

public:
    // Attaches a guard to the box for the box's lifetime (the guard is its child). Attach it before
    // connecting the box's own text-change handlers, so that they see the text as it is stored.
    static SjisGuard* attach(QPlainTextEdit* box, core::Program& program, sjis::Reading reading);
    static SjisGuard* attach(QLineEdit* box, core::Program& program, sjis::Reading reading);

    // Puts a text into the box without refusing anything in it: a text the program read from its
    // own files, where damaged bytes show as U+FFFD and must stay until the user changes them.
    void load(const QString& text);

    // The message that names refused characters (UTF-8), as the guard shows it.
    static std::string refusalMessage(const std::u32string& refused);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SjisGuard(QWidget* box, core::Program& program, sjis::Reading reading);
    QString boxText() const;
    void textChanged();
    // The text with every character in its stored form; refused ones are left out and noted.
    QString cleaned(const QString& text);
    void replaceStretch(int from, int length, const QString& with);
    void reportRefused();

    QPointer<QWidget> box_;
    QPlainTextEdit* plain_ = nullptr;
    QLineEdit* line_ = nullptr;
    core::Program& program_;
    sjis::Reading reading_;
    QString previous_;    // the box's text after the last change the guard saw
    bool quiet_ = false;  // the guard itself or load() is changing the text
    int inputMethodEvents_ = 0;
    std::u32string refused_;  // not yet reported
    bool reportPosted_ = false;
};

}  // namespace forms
