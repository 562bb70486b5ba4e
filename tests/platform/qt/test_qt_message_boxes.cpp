// Message boxes on Qt: what the program asks for is what the box shows, and the button pressed is
// the answer.
#include <gtest/gtest.h>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <set>

#include "platform/qt/qt_message_boxes.h"
#include "sjis/sjis.h"
#include "tests/support/qt_app.h"

namespace {

using core::MsgAnswer;
using core::MsgButtons;
using core::MsgIcon;

// Widgets need a QApplication. The derived MessageBoxLook is a suite of its own and runs this
// set-up again, so ensureQtApp() has to bear repeated calls.
class QtMessageBoxesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }
};

// What is asked for, then what the Qt box must hold. The buttons are a set because their order
// depends on the platform's style; escape and enter are separate because they can differ, as in
// the YesNo case.
struct LookCase {
    MsgIcon icon;
    MsgButtons buttons;
    QMessageBox::Icon qtIcon;
    std::set<QMessageBox::StandardButton> shown;
    QMessageBox::StandardButton escape;
    QMessageBox::StandardButton enter;
};

class MessageBoxLook : public QtMessageBoxesTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(MessageBoxLook, ShowsCaptionTextIconAndButtons) {
    const LookCase c = GetParam();
    QMessageBox box;
    // The box is only filled in, never shown, so its properties can be read directly without an
    // event loop.
    platform::SetUpMessageBox(box, sjis::lit("データ異常"), sjis::lit("前回終了時の\r\nデータ <b>1</b>"), c.icon,
                              c.buttons);
    EXPECT_EQ(box.windowTitle(), QString::fromUtf8("データ異常"));
    // Shown as written, markup and all.
    EXPECT_EQ(box.text(), QString::fromUtf8("前回終了時の\r\nデータ <b>1</b>"));
    // Qt's default, AutoText, would take the <b> for markup and show a bold 1 instead of the tags.
    EXPECT_EQ(box.textFormat(), Qt::PlainText);
    EXPECT_EQ(box.icon(), c.qtIcon);
    std::set<QMessageBox::StandardButton> shown;
    // A button that is not a standard one would enter the set as NoButton and make the comparison
    // fail.
    for (QAbstractButton* b : box.buttons()) shown.insert(box.standardButton(b));
    EXPECT_EQ(shown, c.shown);
    // button() gives null for a button the box lacks. Both expected buttons are in the set checked
    // above, so two nulls cannot pass for a match.
    EXPECT_EQ(box.escapeButton(), box.button(c.escape));
    EXPECT_EQ(box.defaultButton(), box.button(c.enter));
}

// Enter on OkCancel lands on Cancel, while on YesNo it lands on Yes and Escape on No. A lone Ok
// serves for both keys.
INSTANTIATE_TEST_SUITE_P(Kinds, MessageBoxLook,
                         ::testing::Values(LookCase{MsgIcon::Stop,
                                                    MsgButtons::Ok,
                                                    QMessageBox::Critical,
                                                    {QMessageBox::Ok},
                                                    QMessageBox::Ok,
                                                    QMessageBox::Ok},
                                           LookCase{MsgIcon::Exclamation,
                                                    MsgButtons::OkCancel,
                                                    QMessageBox::Warning,
                                                    {QMessageBox::Ok, QMessageBox::Cancel},
                                                    QMessageBox::Cancel,
                                                    QMessageBox::Cancel},
                                           LookCase{MsgIcon::None,
                                                    MsgButtons::YesNo,
                                                    QMessageBox::NoIcon,
                                                    {QMessageBox::Yes, QMessageBox::No},
                                                    QMessageBox::No,
                                                    QMessageBox::Yes}),
                         [](const auto& info) {
                             // The test name comes from the buttons alone, so a second case with
                             // the same buttons would need another scheme: gtest refuses duplicate
                             // names.
                             switch (info.param.buttons) {
                                 case MsgButtons::Ok:
                                     return "StopOk";
                                 case MsgButtons::OkCancel:
                                     return "ExclamationOkCancel";
                                 case MsgButtons::YesNo:
                                     return "PlainYesNo";
                             }
                             return "Other";
                         });

TEST_F(QtMessageBoxesTest, ButtonsGiveTheirAnswersAndAnyOtherCloseTheHarmlessOne) {
    EXPECT_EQ(platform::AnswerOf(QMessageBox::Ok, MsgButtons::OkCancel), MsgAnswer::Ok);
    EXPECT_EQ(platform::AnswerOf(QMessageBox::Cancel, MsgButtons::OkCancel), MsgAnswer::Cancel);
    EXPECT_EQ(platform::AnswerOf(QMessageBox::Yes, MsgButtons::YesNo), MsgAnswer::Yes);
    EXPECT_EQ(platform::AnswerOf(QMessageBox::No, MsgButtons::YesNo), MsgAnswer::No);
    // NoButton stands for a box closed without a press, and only then does the second argument
    // decide: Cancel or No where there is one, otherwise Ok.
    EXPECT_EQ(platform::AnswerOf(QMessageBox::NoButton, MsgButtons::Ok), MsgAnswer::Ok);
    EXPECT_EQ(platform::AnswerOf(QMessageBox::NoButton, MsgButtons::OkCancel), MsgAnswer::Cancel);
    EXPECT_EQ(platform::AnswerOf(QMessageBox::NoButton, MsgButtons::YesNo), MsgAnswer::No);
}

TEST_F(QtMessageBoxesTest, ShowWaitsForTheUserAndReturnsTheButtonPressed) {
    // Both answers are tried, so a show() that returned the same one each time would fail one
    // pass.
    for (auto [press, expected] :
         {std::pair{QMessageBox::No, MsgAnswer::No}, std::pair{QMessageBox::Yes, MsgAnswer::Yes}}) {
        QString seen;
        // Queued before show(), which blocks; the timer fires in the loop that show() runs, when
        // the box is already the active modal widget. The init-capture copies press, a structured
        // binding.
        QTimer::singleShot(0, [&seen, press = press] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Without a box, seen stays empty and the guard below has to end the wait.
            if (!box) return;
            seen = box->text();
            box->button(press)->click();
        });
        // A box that nobody answers fails the test instead of hanging it.
        QTimer guard;
        // The guard is local to the pass, so it is destroyed before the next box opens and cannot
        // close that one.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] {
            if (auto* w = QApplication::activeModalWidget()) w->close();
        });
        guard.start(5000);
        platform::QtMessageBoxes boxes;
        EXPECT_EQ(boxes.show(sjis::lit("ﾌｾﾝﾊﾞﾝ"), sjis::lit("復元しますか？"), MsgIcon::Stop, MsgButtons::YesNo),
                  expected);
        // Needed besides the answer: in the No pass, a box closed by the guard could also give No,
        // but seen would still be empty and fail here.
        EXPECT_EQ(seen, QString::fromUtf8("復元しますか？"));
    }
}

}  // namespace
