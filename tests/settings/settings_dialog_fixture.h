// What the tests of the two settings dialogs share: a program on the example day with its
// settings file in a folder of the test, the bar's font list control on the test's font world
// (the FONT library from the program's folder, printing to a file), and small helpers.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QPalette>
#include <QString>
#include <QTest>
#include <string>

#include "core/paths.h"
#include "core/settings_keys.h"
#include "customcontrol/control_host.h"
#include "platform/qt/qt_text.h"
#include "sjis/sjis.h"
#include "tests/fontctl/font_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fixed_program.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"

namespace settings_test {

inline QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// Every shared setting as the file would hold it, so that two states compare whole.
inline std::string everySetting(core::Settings s) {
    std::string all;
    for (const auto& k : core::SettingKeys()) all += k.section + "/" + k.key + "=" + core::FormatSetting(k, s) + "\n";
    return all;
}

inline QColor backOf(const QWidget& w) { return w.palette().color(QPalette::Window); }
inline QColor foreOf(const QWidget& w) { return w.palette().color(QPalette::WindowText); }
inline QColor colour(int r, int g, int b) { return QColor(r, g, b); }

// Leaving a control, as a click elsewhere would.
inline void leave(QWidget& w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&w, &out);
}

// On the screen and active, as a dialog the user works in.
inline void showActive(QWidget& dialog) {
    dialog.show();
    dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// A key as the user presses it: to the control with the focus.
inline void pressKey(QWidget& dialog, Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    QTest::keyClick(target && dialog.isAncestorOf(target) ? target : &dialog, key);
}

class SettingsDialogTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }

    SettingsDialogTest() {
        f.program.iniPath = dir / "FUSENBAN.INI";
        fonttest::setDeviceLine(fonttest::kPdfLine);
        fontsLoaded = fonts.loadFor(core::ExecutableDirectory(), f.messages);
    }
    ~SettingsDialogTest() override { fonttest::setDeviceLine(nullptr); }

    void SetUp() override { ASSERT_TRUE(fontsLoaded) << "the FONT library beside the tests"; }

    std::string file() const { return fusen_test::readBytes(f.program.iniPath); }
    void writeFile(const std::string& bytes) { fusen_test::writeBytes(f.program.iniPath, bytes); }

    fusen_test::TempDir dir;
    fusen_test::FixedProgram f{dir.path(), fusen_test::kExampleDay};
    customcontrol::FontListControl fonts;
    bool fontsLoaded = false;
};

}  // namespace settings_test
