/*
 * Builds a window's widgets from the rows of a table and finds them again by name and index. For
 * each row the constructor rejects a repeated name, looks up the container among the controls
 * already built, has create() make the widget, then places and shows it, so the order of rows
 * matters. Qt parents own the widgets; entries_ holds plain pointers, good only while those
 * widgets live.
 */
#include "platform/control_table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <algorithm>
#include <cstdlib>

#include "platform/qt_text.h"
#include "sjis/sjis.h"

namespace platform {

// ---- AutoLabel ----

AutoLabel::AutoLabel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(false);
    // Leaves lines_ with one empty string, so a label without text already has the height of one
    // line.
    fit();
}

void AutoLabel::setText(const QString& text) {
    if (text == text_ && !lines_.isEmpty()) return;
    text_ = text;
    // CR LF stands first in the pattern so that it counts as one break: "a\r\nb" gives two lines,
    // not three.
    static const QRegularExpression kBreak(QStringLiteral("\r\n|\r|\n"));
    lines_ = text_.split(kBreak);
    fit();
    // A new text of the same size makes resize() do nothing, so the repaint is asked for here.
    update();
}

void AutoLabel::setTextColor(const QColor& color) {
    if (color == color_) return;
    color_ = color;
    update();
}

QSize AutoLabel::sizeHint() const {
    const QFontMetrics fm(font());
    int w = 0;
    for (const QString& line : lines_) w = std::max(w, fm.horizontalAdvance(line));
    const int n = std::max<int>(1, static_cast<int>(lines_.size()));
    // Line spacing counts only from one line to the next: with height 16 and spacing 18, three
    // lines take 16 + 2 * 18 = 52 pixels.
    return QSize(w, fm.height() + (n - 1) * fm.lineSpacing());
}

void AutoLabel::fit() {
    if (lines_.isEmpty()) lines_ = QStringList{QString()};
    resize(sizeHint());
}

void AutoLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(color_);
    const QFontMetrics fm(font());
    // drawText() takes the baseline, so the first one lies an ascent below the top edge.
    int y = fm.ascent();
    for (const QString& line : lines_) {
        p.drawText(0, y, line);
        y += fm.lineSpacing();
    }
}

void AutoLabel::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) fit();
    QWidget::changeEvent(e);
}

// ---- Line and shape ----

LineControl::LineControl(QWidget* parent, bool fallsToTheRight) : QWidget(parent), fallsToTheRight_(fallsToTheRight) {}

void LineControl::setColor(const QColor& c) {
    color_ = c;
    update();
}

void LineControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(color_);
    // The last pixels inside the box; at a height of 1, b is 0 and both branches draw the same
    // horizontal line.
    const int r = width() - 1, b = height() - 1;
    if (fallsToTheRight_)
        p.drawLine(0, 0, r, b);
    else
        p.drawLine(0, b, r, 0);
}

ShapeControl::ShapeControl(QWidget* parent) : QWidget(parent) {}

void ShapeControl::setColor(const QColor& c) {
    color_ = c;
    update();
}

void ShapeControl::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(color_);
    // A one-pixel outline covers one pixel more than the size given; without the - 1 its right and
    // bottom edges would be cut off.
    p.drawRect(0, 0, width() - 1, height() - 1);
}

// ---- The table ----

QString controlObjectName(std::string_view name, int index) {
    QString n = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (index >= 0) n += QStringLiteral("(%1)").arg(index);
    return n;
}

namespace {

QWidget* create(const ControlSpec& s, QWidget* parent, const QString& caption) {
    switch (s.kind) {
        case ControlKind::Label: {
            auto* w = new QLabel(caption, parent);
            w->setTextFormat(Qt::PlainText);
            w->setWordWrap(true);
            w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return w;
        }
        case ControlKind::AutoLabel: {
            auto* w = new AutoLabel(parent);
            w->setText(caption);
            return w;
        }
        case ControlKind::Button:
            return new QPushButton(caption, parent);
        case ControlKind::TextBox: {
            auto* w = new QLineEdit(parent);
            w->setText(caption);
            return w;
        }
        case ControlKind::MultiLineTextBox: {
            auto* w = new QPlainTextEdit(parent);
            w->setPlainText(caption);
            w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            return w;
        }
        case ControlKind::Frame:
            return new QGroupBox(caption, parent);
        case ControlKind::OptionButton:
            return new QRadioButton(caption, parent);
        case ControlKind::CheckBox:
            return new QCheckBox(caption, parent);
        case ControlKind::ComboBox:
        case ControlKind::DropDownCombo: {
            auto* w = new QComboBox(parent);
            w->setEditable(s.kind == ControlKind::DropDownCombo);
            if (w->isEditable()) w->setEditText(caption);
            return w;
        }
        case ControlKind::ListBox:
            return new QListWidget(parent);
        case ControlKind::HScrollBar:
            return new QScrollBar(Qt::Horizontal, parent);
        case ControlKind::VScrollBar:
            return new QScrollBar(Qt::Vertical, parent);
        case ControlKind::Line:
            // Equal signs mean the line falls to the right: width 600 with height -300 runs up to
            // the right and gives false, while two negative values give true.
            return new LineControl(parent, (s.width >= 0) == (s.height >= 0));
        case ControlKind::Shape:
            return new ShapeControl(parent);
        case ControlKind::Image: {
            auto* w = new QLabel(parent);
            w->setScaledContents(false);
            return w;
        }
    }
    throw std::logic_error("unknown control kind");
}

}  // namespace

ControlTable::ControlTable(HostWindow& window, std::span<const ControlSpec> table) {
    entries_.reserve(table.size());
    for (const ControlSpec& s : table) {
        if (find(s.name, s.index)) throw std::logic_error("control " + std::string(s.name) + " appears twice");
        QWidget* parent = &window;
        if (!s.container.empty()) {
            // Looked up with index -1, so a member of a control array cannot be a container. A
            // missing name gives null, which fails the cast just as a control that is no Frame
            // does.
            parent = find(s.container);
            if (!qobject_cast<QGroupBox*>(parent))
                throw ControlNotFound("no frame " + std::string(s.container) + " before " + std::string(s.name));
        }
        const QString caption = s.caption.empty() ? QString() : toQt(sjis::lit(s.caption));
        QWidget* w = create(s, parent, caption);
        w->setObjectName(controlObjectName(s.name, s.index));
        if (s.kind == ControlKind::Line) {
            // The box of the line; a horizontal or vertical line is one pixel thick.
            const int x1 = s.left, y1 = s.top, x2 = s.left + s.width, y2 = s.top + s.height;
            const int tx = window.twipsPerPixelX(), ty = window.twipsPerPixelY();
            // Sorting the ends first keeps the box positive for negative sizes: at 15 twips per
            // pixel, left 1500 and width -600 give pixels 60 to 100, a box 41 wide with both ends
            // included.
            const int px1 = twipsToPixels(std::min(x1, x2), tx), px2 = twipsToPixels(std::max(x1, x2), tx);
            const int py1 = twipsToPixels(std::min(y1, y2), ty), py2 = twipsToPixels(std::max(y1, y2), ty);
            w->setGeometry(px1, py1, px2 - px1 + 1, py2 - py1 + 1);
        } else if (s.kind == ControlKind::AutoLabel) {
            // Only moved: the label has already taken its size from the caption, and the row's
            // width and height are not used.
            window.moveChildTwips(*w, s.left, s.top);
        } else {
            window.setChildRectTwips(*w, core::TwipRect{s.left, s.top, s.width, s.height});
        }
        // Qt does not show a child by itself when it is added to a window that is already visible.
        w->show();
        entries_.push_back(Entry{std::string(s.name), s.index, s.kind, w});
    }
}

// The index must match exactly: the default -1 does not find a member of a control array.
QWidget* ControlTable::find(std::string_view name, int index) const {
    for (const Entry& e : entries_)
        if (e.index == index && e.name == name) return e.widget;
    return nullptr;
}

}  // namespace platform
