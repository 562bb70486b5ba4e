#include "forms/text/dialog_routines.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextCursor>
#include <QTextEdit>
#include <QVariant>
#include <QWidget>

#include "core/text_routines.h"
#include "core/title.h"
#include "customcontrol/control_host.h"
#include "platform/qt/qt_text.h"
#include "sjis/sjis.h"

namespace forms {
namespace {

// Bytes a character takes in the program's text. A line break is CR LF in the program's texts,
// while a Qt text box holds a bare LF; a lone LF therefore counts two.
int charBytes(char32_t c, char32_t previous) {
    if (c == U'\n') return previous == U'\r' ? 1 : 2;
    if (c < 0x80) return 1;
    const QString one = QString::fromUcs4(&c, 1);
    if (auto s = sjis::fromUtf8(one.toStdString())) return static_cast<int>(s->size());
    return 2;
}

std::u32string codePoints(const QString& text) {
    std::u32string out;
    for (uint c : text.toUcs4()) out.push_back(static_cast<char32_t>(c));
    return out;
}

int positiveTwips(int v) { return v > 0 ? v : 15; }

void showTooLong(core::Program& program, std::int16_t limit) {
    static const std::string head = sjis::lit("これ以上入力できません (半角");
    static const std::string tail = sjis::lit("文字まで)");
    if (program.services.messages)
        program.services.messages->show(core::ProgramTitle(), head + std::to_string(limit) + tail,
                                        core::MsgIcon::Exclamation, core::MsgButtons::Ok);
}

int nonNegative(std::int16_t limit) { return limit < 0 ? 0 : limit; }

// While the message of one box is up, the input method may commit its preedit into the box (it
// does when a message takes the focus); the text-change rule then calls again for the same box.
// That call only cuts: the message is already on the screen.
class ReportScope {
public:
    explicit ReportScope(QWidget* box) : box_(box), nested_(box->property(kReporting).toBool()) {
        if (!nested_) box_->setProperty(kReporting, true);
    }
    ~ReportScope() {
        if (!nested_ && box_) box_->setProperty(kReporting, QVariant());
    }
    ReportScope(const ReportScope&) = delete;
    ReportScope& operator=(const ReportScope&) = delete;
    bool nested() const { return nested_; }

private:
    static constexpr const char* kReporting = "fusenReportingTooLong";
    QPointer<QWidget> box_;
    bool nested_;
};

}  // namespace

void CentreWindow(QWidget* window, const core::ScreenMetrics& screen) {
    if (!window) return;
    const QWidget* parent = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (!parent) {
        CentreWindow(window, screen, screen.primary());
        return;
    }
    const int tppX = positiveTwips(screen.twipsPerPixelX());
    const int tppY = positiveTwips(screen.twipsPerPixelY());
    const QRect g = parent->frameGeometry();
    CentreWindow(window, screen, screen.holding({g.x() * tppX, g.y() * tppY, g.width() * tppX, g.height() * tppY}));
}

void CentreWindow(QWidget* window, const core::ScreenMetrics& screen, const core::TwipRect& area) {
    if (!window) return;
    const int tppX = positiveTwips(screen.twipsPerPixelX());
    const int tppY = positiveTwips(screen.twipsPerPixelY());
    const QRect frame = window->frameGeometry();
    const int left = area.left + (area.width - frame.width() * tppX) / 2;
    const int top = area.top + (area.height - frame.height() * tppY) / 2;
    window->move(left / tppX, top / tppY);
}

void FillFontSizes(QComboBox* box) {
    if (!box) return;
    for (const std::string& size : core::FontSizeItems()) box->addItem(QString::fromStdString(size));
}

int SjisLength(const QString& text) {
    // Called on every change of a text box: one conversion of the whole text when it can be held.
    if (auto whole = platform::fromQt(text)) {
        int n = static_cast<int>(whole->size());
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) ++n;
        return n;
    }
    int n = 0;
    char32_t previous = 0;
    for (char32_t c : codePoints(text)) {
        n += charBytes(c, previous);
        previous = c;
    }
    return n;
}

QString CutToSjisBytes(const QString& text, int limit) {
    // Cut the text box's own characters rather than a round trip through Shift-JIS, which could
    // turn a character into one of its look-alikes.
    const std::u32string chars = codePoints(text);
    int bytes = 0;
    std::size_t keep = 0;
    char32_t previous = 0;
    for (; keep < chars.size(); ++keep) {
        int n = charBytes(chars[keep], previous);
        if (bytes + n > limit) break;
        bytes += n;
        previous = chars[keep];
    }
    // A CR whose LF did not fit would be half a line break.
    if (keep > 0 && keep < chars.size() && chars[keep - 1] == U'\r' && chars[keep] == U'\n') --keep;
    return QString::fromUcs4(chars.data(), static_cast<qsizetype>(keep));
}

void ReportTooLong(QLineEdit* box, std::int16_t limit, core::Program& program) {
    if (!box) return;
    const ReportScope scope(box);
    if (!scope.nested()) showTooLong(program, limit);
    box->setText(CutToSjisBytes(box->text(), nonNegative(limit)));
    box->end(false);
}

void ReportTooLong(QPlainTextEdit* box, std::int16_t limit, core::Program& program) {
    if (!box) return;
    const ReportScope scope(box);
    if (!scope.nested()) showTooLong(program, limit);
    box->setPlainText(CutToSjisBytes(box->toPlainText(), nonNegative(limit)));
    box->moveCursor(QTextCursor::End);
}

void ReportTooLong(QTextEdit* box, std::int16_t limit, core::Program& program) {
    if (!box) return;
    const ReportScope scope(box);
    if (!scope.nested()) showTooLong(program, limit);
    box->setPlainText(CutToSjisBytes(box->toPlainText(), nonNegative(limit)));
    box->moveCursor(QTextCursor::End);
}

void ReportTooLong(QWidget* box, std::int16_t limit, core::Program& program) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        ReportTooLong(line, limit, program);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        ReportTooLong(plain, limit, program);
    else if (auto* rich = qobject_cast<QTextEdit*>(box))
        ReportTooLong(rich, limit, program);
}

void ShowHelp(core::HelpSystem& help, QWidget* window, std::int16_t mode, std::int32_t context) {
    const QVariant saved = window ? window->property(kHelpContextProperty) : QVariant();
    if (window && mode == 1) window->setProperty(kHelpContextProperty, QVariant::fromValue<qint32>(context));
    struct Restore {
        QWidget* w;
        const QVariant& v;
        ~Restore() {
            if (w) w->setProperty(kHelpContextProperty, v);
        }
    } restore{window, saved};

    // Every caller passes the window that is active when it asks (the dialog whose help button was
    // pressed, the window whose popup menu was opened), so its context is the one F1 would give.
    // Asking the window itself keeps the topic right where the window system does not activate a
    // window on a click, as with the borderless memo windows.
    QWidget* target = window ? window : QApplication::activeWindow();
    const std::int32_t topic = target ? target->property(kHelpContextProperty).toInt() : 0;
    help.open(topic);
}

void FillFontNames(QComboBox* list, const std::string& wantedSjis, customcontrol::FontListControl& fntCtl) {
    if (!list) return;
    // Selection is by the bytes the control gave, not by the converted text: two names that
    // read alike after conversion are still different faces.
    int selected = -1;
    const long count = fntCtl.fontCount();
    for (long i = 0; i < count; ++i) {
        std::string name = fntCtl.fontName(static_cast<int>(i));
        list->addItem(platform::toQt(name));
        if (name == wantedSjis) selected = list->count() - 1;
    }
    list->setCurrentIndex(selected);
}

}  // namespace forms
