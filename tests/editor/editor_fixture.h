// An editor window on Qt's offscreen platform for a test: the state of a run in a folder of its
// own (phrase file and settings file there), today 3 May 1995, the window prepared and active.
#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "editor/frm_mod.h"
#include "editor/memo_editing.h"
#include "forms/controls/controls.h"
#include "sjis/sjis.h"
#include "tests/support/file_bytes.h"
#include "tests/support/fixed_program.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"

namespace fusen_test {

class EditorWindow : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureQtApp(); }

    void SetUp() override { program.iniPath = dir / "FUSENBAN.INI"; }
    void TearDown() override { dialog.reset(); }

    static editor::EditorPreparation newMemo() {
        editor::EditorPreparation p;
        p.look = {12, false, false, 0xFFFFFF, 0x000000};
        p.continueVisible = true;
        return p;
    }

    // Writes the phrase file from UTF-8 lines.
    void phraseFile(const std::string& utf8) { writeBytes(dir / "FUSENBAN.TXT", sjis::lit(utf8)); }

    editor::FrmMod& open(const editor::EditorPreparation& p = newMemo()) {
        dialog = std::make_unique<editor::FrmMod>(program, core::TwipRect{0, 0, 12000, 9000});
        dialog->prepare(p);
        dialog->show();
        dialog->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return *dialog;
    }

    QPlainTextEdit& txt() { return dialog->Txt1(); }
    std::string text() { return txt().toPlainText().toStdString(); }  // UTF-8, LF line breaks
    template <class T = QWidget>
    T& control(std::string_view name, int index = -1) {
        return dialog->controls().get<T>(name, index);
    }
    void click(QWidget& w) { QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, w.rect().center()); }
    bool textHasFocus() { return QApplication::focusWidget() == &txt(); }
    // What the program showed, in UTF-8.
    std::vector<std::string> messageTexts() {
        std::vector<std::string> out;
        for (const auto& m : fixed.messages.shown()) out.push_back(m.textUtf8());
        return out;
    }

    TempDir dir{"fusen-editor"};
    FixedProgram fixed{dir.path(), kExampleDay};
    core::Program& program = fixed.program;
    std::unique_ptr<editor::FrmMod> dialog;
};

}  // namespace fusen_test
