// The dialog host: a framed window of fixed size in twips, grey, centred; Enter presses the
// default button, Esc the cancel one (or closes), F1 opens the help at the dialog's context; the
// dialog-open flag is set for exactly the time of a modal display.
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "forms/controls/control_events.h"
#include "forms/controls/control_table.h"
#include "forms/dialog_window.h"
#include "forms/text/dialog_routines.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_program.h"
#include "tests/support/qt_app.h"

namespace {

using forms::ControlKind;
using forms::ControlSpec;

// clang-format off
const ControlSpec kButtons[] = {
    {.name = "ChkSave", .kind = ControlKind::CheckBox, .left = 120, .top = 120, .width = 1500, .height = 300, .caption = "保存", .tabIndex = 0},
    {.name = "TxtSep", .kind = ControlKind::TextBox, .left = 120, .top = 600, .width = 600, .height = 315, .tabIndex = 1},
    {.name = "CmdOK", .kind = ControlKind::Button, .left = 2400, .top = 120, .width = 1335, .height = 495, .caption = "OK", .role = forms::ButtonRole::Default, .tabIndex = 3},
    {.name = "CmdCan", .kind = ControlKind::Button, .left = 2400, .top = 720, .width = 1335, .height = 495, .caption = "ｷｬﾝｾﾙ", .role = forms::ButtonRole::Cancel, .tabIndex = 2},
};
// clang-format on

class DialogWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }

    // A dialog of the table above whose buttons count their presses and close it as the program's
    // dialogs do: OK accepts, Cancel rejects.
    struct Dialog {
        explicit Dialog(core::Program& program) : window(program), controls(window, kButtons) {
            window.resizeTwips(4035, 2415);
            const forms::Binding handlers[] = {
                {"CmdOK", forms::Event::Click, [this] { ++ok, window.accept(); }},
                {"CmdCan", forms::Event::Click, [this] { ++cancel, window.reject(); }},
            };
            controls.bind(handlers);
        }
        forms::DialogWindow window;
        forms::ControlTable controls;
        int ok = 0, cancel = 0;
    };

    // Shows the dialog modally and runs `inside` once it is on the screen.
    static int runModal(core::Program& program, QDialog& dialog, std::function<void()> inside) {
        QTimer::singleShot(0, &dialog, [&dialog, inside] {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
            inside();
            if (dialog.isVisible()) dialog.done(-1);  // a test that failed to close it
        });
        return forms::ShowModal(program, dialog);
    }

    fusen_test::FixedProgram fixed;  // one screen of 800 x 600 pixels, 15 twips per pixel
};

TEST_F(DialogWindowTest, AFixedGreyFramedWindowInTwipsCentredOnTheScreen) {
    Dialog d(fixed.program);
    forms::DialogWindow& w = d.window;
    w.setCaption(sjis::lit("バージョン情報"));
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("バージョン情報"));
    EXPECT_EQ(w.caption(), sjis::lit("バージョン情報"));

    EXPECT_EQ(w.size(), QSize(269, 161));
    EXPECT_EQ(w.minimumSize(), w.maximumSize()) << "the user cannot resize it";
    EXPECT_EQ(w.widthTwips(), 4035);
    EXPECT_EQ(w.heightTwips(), 2415);
    w.setWidthTwips(5800);
    EXPECT_EQ(w.width(), 387);
    EXPECT_EQ(w.widthTwips(), 5800);
    w.setWidthTwips(4035);

    const Qt::WindowFlags flags = w.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & Qt::FramelessWindowHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint) << "a dialog offers close only";
    EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    w.setControlMenu(false);
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(w.windowFlags() & Qt::WindowTitleHint);

    // Left = (12000 - 4035) / 2 twips, top = (9000 - 2415) / 2 twips.
    w.centre();
    EXPECT_EQ(w.pos(), QPoint(3982 / 15, 3292 / 15));

    QImage shot(w.size(), QImage::Format_RGB32);
    shot.fill(Qt::black);
    w.render(&shot);
    EXPECT_EQ(shot.pixel(5, w.height() - 5), qRgb(192, 192, 192)) << "light grey background";
    w.setBackColor(0xFFFFFF);
    w.render(&shot);
    EXPECT_EQ(shot.pixel(5, w.height() - 5), qRgb(255, 255, 255));
}

TEST_F(DialogWindowTest, EnterPressesTheDefaultButtonAndEscTheCancelButton) {
    {
        Dialog d(fixed.program);
        EXPECT_EQ(d.window.defaultButton(), &d.controls.get<QPushButton>("CmdOK"));
        EXPECT_EQ(d.window.cancelButton(), &d.controls.get<QPushButton>("CmdCan"));
        const int result = runModal(fixed.program, d.window, [&] {
            QWidget* focus = d.window.focusWidget();
            ASSERT_EQ(focus, &d.controls.get<QCheckBox>("ChkSave")) << "the first of the tab order has the focus";
            QTest::keyClick(focus, Qt::Key_Return);
        });
        EXPECT_EQ(result, QDialog::Accepted);
        EXPECT_EQ(d.ok, 1);
        EXPECT_EQ(d.cancel, 0);
    }
    {
        Dialog d(fixed.program);
        const int result = runModal(fixed.program, d.window, [&] {
            d.controls.get<QLineEdit>("TxtSep").setFocus();
            QTest::keyClick(&d.controls.get<QLineEdit>("TxtSep"), Qt::Key_Escape);
        });
        EXPECT_EQ(result, QDialog::Rejected);
        EXPECT_EQ(d.cancel, 1) << "Esc runs the cancel button's handler";
        EXPECT_EQ(d.ok, 0);
    }
    {
        // A cancel button that cannot be pressed: Esc leaves the dialog open.
        Dialog d(fixed.program);
        d.controls.get<QPushButton>("CmdCan").setEnabled(false);
        runModal(fixed.program, d.window, [&] {
            QTest::keyClick(&d.window, Qt::Key_Escape);
            EXPECT_TRUE(d.window.isVisible());
        });
        EXPECT_EQ(d.cancel, 0);
    }
    {
        // Without a cancel button Esc closes the dialog.
        forms::DialogWindow plain(fixed.program);
        plain.resizeTwips(3000, 1500);
        const int result = runModal(fixed.program, plain, [&] { QTest::keyClick(&plain, Qt::Key_Escape); });
        EXPECT_EQ(result, QDialog::Rejected);
    }
}

TEST_F(DialogWindowTest, F1OpensTheHelpAtTheDialogsContext) {
    Dialog d(fixed.program);
    d.window.setHelpContext(2000);
    runModal(fixed.program, d.window, [&] {
        auto& box = d.controls.get<QLineEdit>("TxtSep");
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_F1);
        EXPECT_EQ(box.text(), "") << "the key reaches no control";
        EXPECT_TRUE(d.window.isVisible());
    });
    EXPECT_EQ(fixed.help.opened, (std::vector<std::int32_t>{2000}));

    // The help routine of the dialogs reads the same context, and sets another for a moment.
    forms::ShowHelp(fixed.help, &d.window, 1, 1000);
    forms::ShowHelp(fixed.help, &d.window, 0, 0);
    EXPECT_EQ(fixed.help.opened, (std::vector<std::int32_t>{2000, 1000, 2000}));
}

TEST_F(DialogWindowTest, TheDialogOpenFlagIsSetWhileTheDialogIsShownModally) {
    auto& flag = fixed.program.shared.dialogOpen;
    Dialog d(fixed.program);
    std::int16_t inside = -1;
    EXPECT_EQ(runModal(fixed.program, d.window,
                       [&] {
                           inside = flag;
                           d.controls.get<QPushButton>("CmdOK").click();
                       }),
              QDialog::Accepted);
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(flag, 0);

    // A dialog shown from a dialog: the flag stays set until the outer one closes.
    Dialog outer(fixed.program);
    std::int16_t afterInner = -1;
    runModal(fixed.program, outer.window, [&] {
        Dialog inner(fixed.program);
        runModal(fixed.program, inner.window, [&] { inner.window.reject(); });
        afterInner = flag;
        outer.window.reject();
    });
    EXPECT_EQ(afterInner, 1);
    EXPECT_EQ(flag, 0);
}

TEST_F(DialogWindowTest, ADialogRoleOutsideADialogOrTwiceIsRefused) {
    forms::HostWindow host(fixed.screen, forms::WindowRole::Main);
    EXPECT_THROW(forms::ControlTable(host, kButtons), std::logic_error);
    const ControlSpec twoDefaults[] = {
        {.name = "Cmd1", .kind = ControlKind::Button, .role = forms::ButtonRole::Default},
        {.name = "Cmd2", .kind = ControlKind::Button, .role = forms::ButtonRole::Default},
    };
    forms::DialogWindow dialog(fixed.program);
    EXPECT_THROW(forms::ControlTable(dialog, twoDefaults), std::logic_error);
}

}  // namespace
