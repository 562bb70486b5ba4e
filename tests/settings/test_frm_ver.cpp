// The about box: its caption, size, place and controls as designed; OK and Esc close it, F1 asks for
// topic 2000, the dialog-open flag is set while it is open; a screen reader finds every control.
#include <gtest/gtest.h>
#include <QAccessible>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "forms/text/font_mapping.h"
#include "platform/qt/program_icon.h"
#include "settings/frm_ver.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_program.h"
#include "tests/support/qt_app.h"

namespace {

// Checks the about box in two ways. Layout, drawing and accessibility tests build the box directly
// and inspect it without running it. The keyboard and button test goes through whileOpen, which
// makes the blocking ShowAbout call and works on the box from a timer callback. Each test gets its
// own fixed program, whose dialog flag and list of opened help topics are read to see what the box
// did.
class FrmVerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }
    fusen_test::FixedProgram fixed;  // 800 x 600 pixels at 15 twips per pixel

    // Opens the box as the menu does and runs `inside` while it is on the screen.
    void whileOpen(std::function<void(settings::FrmVer&)> inside) {
        // An ASSERT inside the callback leaves only the callback, so this flag tells the outer
        // function whether the box was really reached.
        bool ran = false;
        // Must be queued before ShowAbout, which does not return until the box closes; the zero
        // timer then fires from the box's own event loop.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<settings::FrmVer*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << "the about box is the modal window";
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
            ran = true;
            inside(*box);
            // A box still visible here would keep ShowAbout from returning and hang the run, so
            // the failure is recorded and the box rejected.
            if (box->isVisible()) {
                ADD_FAILURE() << "the box stayed open";
                box->reject();
            }
        });
        settings::ShowAbout(fixed.program, nullptr);
        EXPECT_TRUE(ran);
    }
};

TEST_F(FrmVerTest, ShowsTheIconAndTheNameWithTheVersionAsDesigned) {
    settings::FrmVer box(fixed.program);
    EXPECT_EQ(box.windowTitle(), QString::fromUtf8("バージョン情報"));
    EXPECT_EQ(box.helpContext(), 2000);
    EXPECT_EQ(box.size(), QSize(269, 161)) << "4035 x 2415 twips";
    // Equal limits mean the user cannot resize the box.
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    // The screen is 800 * 15 = 12000 by 600 * 15 = 9000 twips. Integer division gives 7965 / 2 =
    // 3982, then 265 pixels across, and 6585 / 2 = 3292, then 219 down.
    EXPECT_EQ(box.pos(), QPoint((12000 - 4035) / 2 / 15, (9000 - 2415) / 2 / 15)) << "centred";

    const auto& icon = box.controls().get<QLabel>("ImgIcon");
    EXPECT_EQ(icon.geometry(), QRect(40, 8, 32, 32));
    const auto& label = box.controls().get<forms::AutoLabel>("Label2");
    EXPECT_EQ(label.text(), QString::fromUtf8("ﾌｾﾝﾊﾞﾝ  Ver2.7"));
    EXPECT_EQ(label.pos(), QPoint(88, 16));
    EXPECT_EQ(label.textColor(), QColor(0, 128, 0));
    EXPECT_TRUE(label.font().bold());
    EXPECT_EQ(label.font().pointSizeF(), 13.5);
    EXPECT_EQ(label.font().family(), forms::drawnFamily("System"));
    const auto& ok = box.controls().get<QPushButton>("CmdOK");
    EXPECT_EQ(ok.geometry(), QRect(88, 120, 89, 33));
    EXPECT_EQ(ok.text(), "OK");
    EXPECT_EQ(box.defaultButton(), &ok);

    // On the screen: the icon's pixels where the design puts it, on the grey of the box.
    QImage shot(box.size(), QImage::Format_RGB32);
    // Draws the box into the image without showing it.
    box.render(&shot);
    const QImage drawn = platform::ProgramIconImage().convertToFormat(QImage::Format_RGB32);
    int same = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // RGB32 carries no alpha, so a fully transparent icon pixel is expected as the grey
            // behind it, not as its converted colour.
            const QRgb want =
                qAlpha(platform::ProgramIconImage().pixel(x, y)) == 0 ? qRgb(192, 192, 192) : drawn.pixel(x, y);
            if (shot.pixel(40 + x, 8 + y) == want) ++same;
        }
    EXPECT_EQ(same, 32 * 32);
    // Only exact green counts. Smoothed glyph edges blend with the grey, so the check is a
    // minimum, not an exact number.
    int green = 0;
    for (int y = label.y(); y < label.y() + label.height(); ++y)
        for (int x = label.x(); x < label.x() + label.width(); ++x)
            if (shot.pixel(x, y) == qRgb(0, 128, 0)) ++green;
    EXPECT_GT(green, 50) << "the name is drawn in green";
}

TEST_F(FrmVerTest, OkEnterAndEscCloseItAndF1AsksForItsTopic) {
    // Neither 0 nor 1, so a callback that never ran cannot pass for a flag value.
    std::int16_t flagInside = -1;
    whileOpen([&](settings::FrmVer& box) {
        flagInside = fixed.program.shared.dialogOpen;
        QTest::keyClick(&box, Qt::Key_F1);
        EXPECT_TRUE(box.isVisible());
        box.controls().get<QPushButton>("CmdOK").click();
    });
    EXPECT_EQ(flagInside, 1);
    EXPECT_EQ(fixed.program.shared.dialogOpen, 0);
    // Comparing the whole list also proves that one F1 press asked for help just once.
    EXPECT_EQ(fixed.help.opened, (std::vector<std::int32_t>{2000}));

    // Return goes to the widget holding the focus, as real typing would. The check that the box
    // closed is the one in whileOpen.
    whileOpen([](settings::FrmVer& box) { QTest::keyClick(box.focusWidget(), Qt::Key_Return); });
    whileOpen([](settings::FrmVer& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    EXPECT_EQ(fixed.program.shared.dialogOpen, 0);
}

TEST_F(FrmVerTest, AScreenReaderFindsTheBoxAndEachControl) {
    settings::FrmVer box(fixed.program);
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&box);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Dialog);
    EXPECT_EQ(window->text(QAccessible::Name), QString::fromUtf8("バージョン情報"));
    EXPECT_EQ(window->text(QAccessible::Description), QString::fromUtf8("ﾌｾﾝﾊﾞﾝ  Ver2.7"))
        << "heard with the name when the box opens";
    struct Expected {
        const char* name;
        QAccessible::Role role;
        const char* said;
    };
    for (const Expected& e : {Expected{"ImgIcon", QAccessible::Graphic, "プログラムのアイコン"},
                              Expected{"Label2", QAccessible::StaticText, "ﾌｾﾝﾊﾞﾝ  Ver2.7"},
                              Expected{"CmdOK", QAccessible::Button, "OK"}}) {
        // Looked up by control name, so a failure message can say which control is at fault.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box.controls().find(e.name));
        ASSERT_NE(a, nullptr) << e.name;
        EXPECT_EQ(a->role(), e.role) << e.name;
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(e.said)) << e.name;
    }
}

}  // namespace
