// What a screen reader sees of the access-key menus: items named without their access keys, the
// keys that an open menu takes, and the toggles with their check state.
#pragma once

#include <QAccessibleInterface>
#include <QString>

class QObject;

namespace forms {

// The accessible view of an AccessKeyMenu or of one of its items; null for anything else.
QAccessibleInterface* MenuAccessible(const QString& className, QObject* object);

}  // namespace forms
