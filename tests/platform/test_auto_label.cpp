// The self-sizing label on a shown window: a new text repaints only what changed, and texts
// prepared ahead reach the screen with exactly the pixels a repaint would give, until anything
// they were made from changes. What is on the screen is the window's backing store (offscreen).
#include <gtest/gtest.h>
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include <functional>
#include <memory>
#include <vector>

#include "platform/auto_label.h"
#include "platform/font_mapping.h"
#include "platform/host_window.h"
#include "tests/support/fixed_services.h"
#include "tests/support/qt_app.h"

namespace {

using platform::AutoLabel;

// Stripes under the label, so that a picture of the wrong background shows.
class StripedWindow final : public platform::HostWindow {
public:
    explicit StripedWindow(core::ScreenMetrics& metrics) : HostWindow(metrics, platform::WindowRole::Main) {}

protected:
    void paintWindow(QPainter& p) override {
        for (int x = 0; x < width(); x += 3) p.fillRect(x, 0, 1, height(), QColor(90, 160, 60));
    }
};

// The paints a widget received and what they covered.
class PaintLog final : public QObject {
public:
    explicit PaintLog(QWidget& w) { w.installEventFilter(this); }
    std::vector<QRect> painted;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) painted.push_back(static_cast<QPaintEvent*>(e)->region().boundingRect());
        return false;
    }
};

class AutoLabelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fusen_test::ensureQtApp(); }

    AutoLabelTest() {
        window = std::make_unique<StripedWindow>(metrics);
        window->setBackColor(0x3296C8);
        window->resize(260, 40);
        label = new AutoLabel(window.get());
        label->setFont(platform::memoFont("ＭＳ ゴシック", 12, 0, 0));
        label->setTextColor(QColor(0, 0, 160));
        label->move(20, 8);
        label->setText("15:07:08");
        window->show();
        settle();
    }

    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    QImage onScreen() const {
        return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QImage repainted() const { return window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    fusen_test::FixedScreenMetrics metrics{{{0, 0, 15360, 11520}}};
    std::unique_ptr<StripedWindow> window;
    AutoLabel* label = nullptr;
};

// (A grab of the window for comparing paints the label too: the paints are looked at before.)
TEST_F(AutoLabelTest, ANewTextOfTheSameSizeRepaintsOnlyWhatChanged) {
    ASSERT_EQ(onScreen(), repainted());
    PaintLog log(*label);
    const QSize size = label->size();
    label->setText("15:07:09");
    settle();
    ASSERT_EQ(log.painted.size(), 1u);
    EXPECT_EQ(log.painted[0].right(), size.width() - 1);
    EXPECT_GT(log.painted[0].left(), size.width() * 3 / 4) << "only the last digit changed";
    EXPECT_EQ(onScreen(), repainted());

    log.painted.clear();
    label->setText("15:07:09 and on");  // longer: the label grows, all of it is new
    settle();
    EXPECT_GT(label->width(), size.width());
    QRect painted;
    for (const QRect& r : log.painted) painted |= r;
    EXPECT_EQ(painted, label->rect());
    EXPECT_EQ(onScreen(), repainted());
}

TEST_F(AutoLabelTest, PreparedTextsReachTheScreenAsARepaintWouldDrawThem) {
    ASSERT_TRUE(label->canPrepare());
    label->prepareTexts({"15:07:09", "15:07:10", "15:07:11", "15:08:00", "15:08:01"});
    EXPECT_EQ(label->preparedCount(), 5);
    PaintLog log(*label);
    for (const char* text : {"15:07:09", "15:07:10", "15:07:11", "15:08:00"}) {
        label->setText(text);
        settle();
        EXPECT_TRUE(log.painted.empty()) << text << ": copied to the screen, not repainted";
        ASSERT_EQ(onScreen(), repainted()) << text;
        log.painted.clear();
    }
    EXPECT_EQ(label->preparedCount(), 1);
    EXPECT_EQ(label->text(), QStringLiteral("15:08:00"));

    // A text that does not come as prepared: repainted, and the rest is dropped.
    label->setText("15:09:30");
    settle();
    EXPECT_EQ(label->preparedCount(), 0);
    EXPECT_EQ(log.painted.size(), 1u);
    EXPECT_EQ(onScreen(), repainted());
}

// Whatever changes, the screen ends as a repaint draws it: a change of the label drops what was
// prepared at once, a window painted otherwise under the label at the next prepared text, and a
// window not yet repainted when the next text comes is repainted over it.
TEST_F(AutoLabelTest, PreparedTextsGiveWayWhenTheLabelOrWhatLiesUnderItChanges) {
    struct Change {
        const char* name;
        std::function<void(StripedWindow&, AutoLabel&)> apply;
        bool paintedBefore;  // the window has painted the change when the next text comes
        bool dropsAll;
    };
    const Change changes[] = {
        {"text colour", [](StripedWindow&, AutoLabel& l) { l.setTextColor(QColor(160, 0, 0)); }, true, true},
        {"font", [](StripedWindow&, AutoLabel& l) { l.setFont(platform::memoFont("ＭＳ ゴシック", 12, -1, 0)); }, true,
         true},
        {"alignment", [](StripedWindow&, AutoLabel& l) { l.setAlignment(platform::Align::Right); }, true, true},
        {"place", [](StripedWindow&, AutoLabel& l) { l.move(l.x() + 3, l.y()); }, true, true},
        {"window colour", [](StripedWindow& w, AutoLabel&) { w.setBackColor(0x00FF00); }, true, true},
        // Copied over the old colour, then the window's repaint paints over it.
        {"window colour, not yet painted", [](StripedWindow& w, AutoLabel&) { w.setBackColor(0x00FF00); }, false,
         false},
        {"window wider, the same under the label", [](StripedWindow& w, AutoLabel&) { w.resize(w.width() + 30, 40); },
         true, false},
        {"another text", [](StripedWindow&, AutoLabel& l) { l.setText("15:07:20"); }, true, true},
    };
    for (const Change& c : changes) {
        label->setText("15:07:08");
        settle();
        label->prepareTexts({"15:07:09", "15:07:10", "15:07:11"});
        ASSERT_EQ(label->preparedCount(), 3) << c.name;
        c.apply(*window, *label);
        if (c.paintedBefore) settle();
        label->setText("15:07:09");
        settle();
        EXPECT_EQ(label->preparedCount(), c.dropsAll ? 0 : 2) << c.name;
        EXPECT_EQ(onScreen(), repainted()) << c.name;
        label->setText("15:07:10");
        settle();
        EXPECT_EQ(onScreen(), repainted()) << c.name;
        // Back to how the fixture made it, for the next change.
        window->setBackColor(0x3296C8);
        window->resize(260, 40);
        label->setFont(platform::memoFont("ＭＳ ゴシック", 12, 0, 0));
        label->setTextColor(QColor(0, 0, 160));
        label->setAlignment(platform::Align::Left);
        label->move(20, 8);
    }
}

TEST_F(AutoLabelTest, OnlyTextsThatKeepTheSizeOfALabelStandingAloneArePrepared) {
    label->setText("0");
    label->prepareTexts({"1", "2", "33", "4"});
    EXPECT_EQ(label->preparedCount(), 2) << "the label would grow at 33: what follows is not prepared";

    label->dropPrepared();
    QPushButton over(window.get());
    over.setGeometry(label->geometry().adjusted(4, 0, 0, 0));
    over.show();
    EXPECT_FALSE(label->canPrepare()) << "a control lies over it";
    label->prepareTexts({"1"});
    EXPECT_EQ(label->preparedCount(), 0);
    over.hide();
    EXPECT_TRUE(label->canPrepare());

    window->hide();
    EXPECT_FALSE(label->canPrepare());
    AutoLabel alone;
    EXPECT_FALSE(alone.canPrepare()) << "a window of its own";
}

}  // namespace
