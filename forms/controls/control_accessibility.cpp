#include "forms/controls/control_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "forms/controls/controls.h"

namespace forms {
namespace {

// A self-sizing label is read as a text label with its text (the clock of the bar, a memo's text).
class AutoLabelAccessible final : public QAccessibleWidget {
public:
    explicit AutoLabelAccessible(AutoLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const AutoLabel*>(widget());
        if (t == QAccessible::Name) {
            // A name given by the program wins; otherwise the text is the name. (Qt's own name of
            // a widget without one is the title of the frame it stands in, which would read every
            // label of a frame alike.)
            const QString given = label->accessibleName();
            return given.isEmpty() ? label->text() : given;
        }
        if (t == QAccessible::Value) return label->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* programWidgets(const QString& className, QObject* object) {
    if (className == QLatin1String("forms::AutoLabel"))
        if (auto* label = qobject_cast<AutoLabel*>(object)) return new AutoLabelAccessible(label);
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
