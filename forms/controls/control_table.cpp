#include "forms/controls/control_table.h"

#include "forms/text/line_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <utility>

#include "forms/controls/control_accessibility.h"
#include "forms/controls/list_box.h"
#include "forms/controls/option_focus.h"
#include "forms/text/font_mapping.h"
#include "forms/text/line_box.h"
#include "platform/qt/qt_text.h"
#include "sjis/sjis.h"

namespace forms {

QString controlObjectName(std::string_view name, int index) {
    QString n = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (index >= 0) n += QStringLiteral("(%1)").arg(index);
    return n;
}

namespace {

QString utf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

Qt::Alignment horizontal(Align a) {
    switch (a) {
        case Align::Centre:
            return Qt::AlignHCenter;
        case Align::Right:
            return Qt::AlignRight;
        case Align::Left:
            break;
    }
    return Qt::AlignLeft;
}

QWidget* create(const ControlSpec& s, QWidget* parent, const QString& caption) {
    switch (s.kind) {
        case ControlKind::Label: {
            auto* w = new TextLabel(caption, parent);
            w->setAlignment(horizontal(s.align) | Qt::AlignTop);
            w->setBordered(s.border);
            // A label in the tab order is a control of its own (a swatch): Tab gives it the
            // focus, and it answers the keys of a click (TextLabel). A click leaves the focus
            // where it was, so that Enter after a click on a swatch still presses OK.
            if (s.tabIndex >= 0) w->setFocusPolicy(Qt::TabFocus);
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
            auto* w = new LineBox(parent);
            w->setText(caption);
            return w;
        }
        case ControlKind::MultiLineTextBox: {
            auto* w = new QPlainTextEdit(parent);
            w->setPlainText(caption);
            // A line ends only where the text has a line break; long lines scroll sideways.
            w->setLineWrapMode(QPlainTextEdit::NoWrap);
            w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            w->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            w->horizontalScrollBar()->setAccessibleName(QString::fromUtf8("横スクロール"));
            w->verticalScrollBar()->setAccessibleName(QString::fromUtf8("縦スクロール"));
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
            auto* w = new ChoiceBox(parent);
            if (s.kind == ControlKind::DropDownCombo) w->setLineEdit(new LineBox(w));  // editable
            // A list that opens as a plain list below the box, so that its height is bounded
            // (ChoiceBox::showPopup) and it scrolls.
            w->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
            if (w->isEditable()) w->setEditText(caption);
            return w;
        }
        case ControlKind::ListBox:
            return new ListBox(parent);
        case ControlKind::HScrollBar:
        case ControlKind::VScrollBar: {
            QScrollBar* w =
                s.kind == ControlKind::HScrollBar ? new ValueBar(parent) : new FocusScrollBar(Qt::Vertical, parent);
            w->setRange(s.scrollMin, s.scrollMax);
            // The value changes when the thumb is let go (or by a click, a key, the program);
            // dragging the thumb reports scroll steps on the way.
            w->setTracking(false);
            // Reached with Tab and moved with the arrow keys, as a dialog's scroll bars are.
            w->setFocusPolicy(Qt::StrongFocus);
            return w;
        }
        case ControlKind::Line:
            return new LineControl(parent, (s.width >= 0) == (s.height >= 0));
        case ControlKind::Shape: {
            auto* w = new ShapeControl(parent);
            w->setBorderWidth(s.borderWidth);
            return w;
        }
        case ControlKind::Image: {
            auto* w = new QLabel(parent);
            w->setScaledContents(false);
            w->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            if (s.image) w->setPixmap(QPixmap::fromImage(s.image()));
            return w;
        }
    }
    throw std::logic_error("unknown control kind");
}

void applyFont(const ControlSpec& s, QWidget& w) {
    if (s.font.empty() && s.fontSize <= 0) return;
    const QFont inherited = w.font();
    const double points = s.fontSize > 0 ? s.fontSize : inherited.pointSizeF();
    if (!s.font.empty()) {
        w.setFont(controlFont(utf8(s.font), points > 0 ? points : 9));
        return;
    }
    QFont f = inherited;
    f.setPointSizeF(points);
    w.setFont(f);
}

void applyColours(const ControlSpec& s, QWidget& w) {
    if (s.foreColor) {
        const QColor c = toQColor(*s.foreColor);
        if (auto* label = qobject_cast<AutoLabel*>(&w)) {
            label->setTextColor(c);
        } else if (auto* line = qobject_cast<LineControl*>(&w)) {
            line->setColor(c);
        } else if (auto* shape = qobject_cast<ShapeControl*>(&w)) {
            shape->setColor(c);
        } else {
            QPalette p = w.palette();
            for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(role, c);
            w.setPalette(p);
        }
    }
    if (s.backColor) {
        QPalette p = w.palette();
        p.setColor(QPalette::Window, toQColor(*s.backColor));
        if (s.kind == ControlKind::TextBox || s.kind == ControlKind::MultiLineTextBox || s.kind == ControlKind::ListBox)
            p.setColor(QPalette::Base, toQColor(*s.backColor));
        w.setPalette(p);
        w.setAutoFillBackground(true);
    }
}

// Buttons, options, check boxes and frames are read by their caption; controls without one by
// the table's description; labels by their text.
void nameForScreenReaders(const ControlSpec& s, QWidget& w, const QString& caption) {
    const QString description = utf8(s.description);
    switch (s.kind) {
        case ControlKind::Button:
            // A button showing one letter or symbol (a state letter, an arrow) is told by what
            // it does.
            if (WithoutAccessKeys(caption).size() <= 1 && !description.isEmpty()) break;
            [[fallthrough]];
        case ControlKind::OptionButton:
        case ControlKind::CheckBox:
        case ControlKind::Frame:
            if (!caption.isEmpty()) {
                w.setAccessibleName(WithoutAccessKeys(caption));
                if (!description.isEmpty()) w.setAccessibleDescription(description);
                return;
            }
            break;
        case ControlKind::Label:
        case ControlKind::AutoLabel:
            // The text is the name, and it follows the text as it changes.
            if (!description.isEmpty()) w.setAccessibleDescription(description);
            return;
        case ControlKind::ComboBox:
        case ControlKind::DropDownCombo:
            // On Linux Qt names a combo box by its value and takes its name only from a label
            // whose buddy it is; a combo without a caption on screen gets one nobody sees.
            if (!description.isEmpty() && w.parentWidget()) {
                auto* label = new QLabel(description, w.parentWidget());
                label->setObjectName(w.objectName() + QStringLiteral("_name"));
                label->setBuddy(&w);
                label->hide();
                w.setAccessibleDescription(description);
            }
            break;
        default:
            break;
    }
    if (!description.isEmpty()) w.setAccessibleName(description);
}

void orderTabs(std::vector<std::pair<int, QWidget*>> order) {
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1].second, order[i].second);
    // The first control of the tab order has the focus when the window opens.
    if (!order.empty()) order.front().second->setFocus(Qt::OtherFocusReason);
}

}  // namespace

ControlTable::ControlTable(TwipsSurface& window, std::span<const ControlSpec> table) : window_(window) {
    InstallAccessibleFactories();
    entries_.reserve(table.size());
    std::vector<std::pair<int, QWidget*>> tabOrder;
    for (const ControlSpec& s : table) {
        if (find(s.name, s.index)) throw std::logic_error("control " + std::string(s.name) + " appears twice");
        QWidget* parent = &window.surface();
        if (!s.container.empty()) {
            parent = find(s.container);
            if (!qobject_cast<QGroupBox*>(parent))
                throw ControlNotFound("no frame " + std::string(s.container) + " before " + std::string(s.name));
        }
        const QString caption = s.caption.empty() ? QString() : platform::toQt(sjis::lit(s.caption));
        QWidget* w = create(s, parent, caption);
        w->setObjectName(controlObjectName(s.name, s.index));
        applyFont(s, *w);
        applyColours(s, *w);
        if (auto* button = qobject_cast<QPushButton*>(w)) window.setButtonRole(*button, s.role);
        if (s.kind == ControlKind::Line) {
            // The box of the line; a horizontal or vertical line is one pixel thick.
            const int x1 = s.left, y1 = s.top, x2 = s.left + s.width, y2 = s.top + s.height;
            const int tx = window.twipsPerPixelX(), ty = window.twipsPerPixelY();
            const int px1 = twipsToPixels(std::min(x1, x2), tx), px2 = twipsToPixels(std::max(x1, x2), tx);
            const int py1 = twipsToPixels(std::min(y1, y2), ty), py2 = twipsToPixels(std::max(y1, y2), ty);
            w->setGeometry(px1, py1, px2 - px1 + 1, py2 - py1 + 1);
        } else if (s.kind == ControlKind::AutoLabel) {
            window.moveChildTwips(*w, s.left, s.top);
            static_cast<AutoLabel*>(w)->setAlignment(s.align);
        } else {
            window.setChildRectTwips(*w, core::TwipRect{s.left, s.top, s.width, s.height});
        }
        nameForScreenReaders(s, *w, caption);
        w->setEnabled(s.enabled);
        w->setVisible(s.visible);
        if (s.tabIndex >= 0) tabOrder.emplace_back(s.tabIndex, w);
        if (auto* option = qobject_cast<QRadioButton*>(w)) KeepTabStopOnTheChosenOption(*option);
        entries_.push_back(Entry{std::string(s.name), s.index, s.kind, w});
    }
    orderTabs(std::move(tabOrder));
}

QWidget* ControlTable::find(std::string_view name, int index) const {
    for (const Entry& e : entries_)
        if (e.index == index && e.name == name) return e.widget;
    return nullptr;
}

}  // namespace forms
