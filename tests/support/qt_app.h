// The one QApplication of a test process, on Qt's offscreen platform unless the caller chose
// another one. Never destroyed: Qt's own statics may go first at exit.
#pragma once

#include <QApplication>
#include <QtGlobal>

namespace fusen_test {

inline void ensureQtApp() {
    static int argc = 1;
    static char name[] = "fusen-test";
    static char* argv[] = {name, nullptr};
    // The tests never need a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QApplication::instance()) new QApplication(argc, argv);
}

}  // namespace fusen_test
