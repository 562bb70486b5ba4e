#include "forms/controls/control_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "forms/controls/controls.h"
#include "forms/host_window.h"
#include "forms/menu_accessibility.h"
#include "forms/text/line_box.h"

namespace forms {
namespace {

constexpr const char* kChoosable = "fusenChoosable";
constexpr const char* kChosen = "fusenChosen";
constexpr const char* kSilent = "fusenSilent";

// The program's labels (the self-sizing ones: the clock of the bar, a memo's text; the fixed ones:
// the sample, the swatches) are read as text labels with their text.
template <class Label>
class LabelAccessible final : public QAccessibleWidget {
public:
    explicit LabelAccessible(Label* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const Label*>(widget());
        if (label->property(kSilent).toBool() && (t == QAccessible::Name || t == QAccessible::Value)) return {};
        if (t == QAccessible::Name) {
            // A name given by the program wins; otherwise the text is the name. (Qt's own name of
            // a widget without one is the title of the frame it stands in, which would read every
            // label of a frame alike.) A label still empty says what it will show.
            const QString given = label->accessibleName();
            if (!given.isEmpty()) return given;
            return label->text().isEmpty() ? label->accessibleDescription() : shown();
        }
        if (t == QAccessible::Value) return shown();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (widget()->property(kSilent).toBool()) s.invisible = true;
        if (widget()->property(kChoosable).toBool()) {
            s.selectable = true;
            s.selected = widget()->property(kChosen).toBool();
        }
        return s;
    }

private:
    // A memo's text keeps its CR LF; a reader reads a line break, not a carriage return.
    QString shown() const {
        QString text = static_cast<const Label*>(widget())->text();
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        return text;
    }
};

// The program's borderless windows (the bar, the memos) and the help viewer are windows to a
// reader, named for what they are (the captions of the bar and the memos are all the program's
// title), with what they show as description.
class ProgramWindowAccessible final : public QAccessibleWidget {
public:
    explicit ProgramWindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && !widget()->accessibleName().isEmpty()) return widget()->accessibleName();
        return QAccessibleWidget::text(t);
    }
};

// A value bar is a slider with its value: Orca says "赤 スライダー 128" and moves it with the arrows.
class ValueBarAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit ValueBarAccessible(ValueBar* bar) : QAccessibleWidget(bar, QAccessible::Slider) {}

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return QString::number(bar()->value());
        return QAccessibleWidget::text(t);
    }
    QVariant currentValue() const override { return bar()->value(); }
    void setCurrentValue(const QVariant& value) override { bar()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return bar()->maximum(); }
    QVariant minimumValue() const override { return bar()->minimum(); }
    QVariant minimumStepSize() const override { return bar()->singleStep(); }

private:
    ValueBar* bar() const { return static_cast<ValueBar*>(widget()); }
};

QAccessibleInterface* programWidgets(const QString& className, QObject* object) {
    if (className == QLatin1String("forms::AutoLabel"))
        if (auto* label = qobject_cast<AutoLabel*>(object)) return new LabelAccessible<AutoLabel>(label);
    if (className == QLatin1String("forms::TextLabel"))
        if (auto* label = qobject_cast<TextLabel*>(object)) return new LabelAccessible<TextLabel>(label);
    if (className == QLatin1String("forms::HostWindow"))
        if (auto* window = qobject_cast<HostWindow*>(object)) return new ProgramWindowAccessible(window);
    if (className == QLatin1String("helpviewer::HelpViewer"))
        if (auto* viewer = qobject_cast<QWidget*>(object)) return new ProgramWindowAccessible(viewer);
    if (className == QLatin1String("forms::ValueBar"))
        if (auto* bar = qobject_cast<ValueBar*>(object)) return new ValueBarAccessible(bar);
    if (QAccessibleInterface* menu = MenuAccessible(className, object)) return menu;
    if (QAccessibleInterface* box = LineBoxAccessible(className, object)) return box;
    return nullptr;
}

}  // namespace

void InstallAccessibleFactories() {
    static const bool installed = [] {
        QAccessible::installFactory(programWidgets);
        return true;
    }();
    (void)installed;
}

void SetChosenForReaders(QWidget& control, bool chosen) {
    const bool was = control.property(kChosen).toBool();
    control.setProperty(kChoosable, true);
    control.setProperty(kChosen, chosen);
    if (was == chosen) return;
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent event(&control, changed);
    QAccessible::updateAccessibility(&event);
}

void SetSilentForReaders(QWidget& control, bool silent) {
    if (control.property(kSilent).toBool() == silent) return;
    control.setProperty(kSilent, silent);
    QAccessible::State changed;
    changed.invisible = true;
    QAccessibleStateChangeEvent event(&control, changed);
    QAccessible::updateAccessibility(&event);
}

QString WithoutAccessKeys(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += caption[i];
    }
    return out;
}

}  // namespace forms
