// Pictures the X server shows by itself, on a real Xvfb: each at its moment while the program does
// not run its event loop at all, pointer events through to the window, the widget's own painting
// back when they are withdrawn; and a clock label handing its coming texts over.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>

#include "platform/auto_label.h"
#include "platform/timed_present.h"
#include "tests/app/e2e_fixture.h"

namespace {

using namespace std::chrono_literals;
using fusen_test::Process;

std::int64_t realtimeNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void sleepUntil(std::int64_t ns) {
    const std::int64_t left = ns - realtimeNs();
    if (left > 0) std::this_thread::sleep_for(std::chrono::nanoseconds(left));
}

// A widget that paints itself one colour and notes the presses it gets.
class Patch : public QWidget {
public:
    Patch(QWidget* parent, QColor colour) : QWidget(parent), colour_(colour) {}
    QPoint pressedAt{-1, -1};

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }
    void mousePressEvent(QMouseEvent* e) override { pressedAt = e->position().toPoint(); }

private:
    QColor colour_;
};

QImage solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class LiveDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        std::string display;
        fusen_test::launchXvfb(xvfb_, display);
        if (HasFatalFailure()) return;
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        static int argc = 1;
        static char name[] = "test_timed_present_live";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QApplication>(argc, argv);
        window_ = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        window_->setAutoFillBackground(true);
        QPalette palette = window_->palette();
        palette.setColor(QPalette::Window, QColor(255, 255, 192));
        window_->setPalette(palette);
        window_->setGeometry(40, 30, 240, 60);
    }
    void TearDown() override {
        window_.reset();
        app_.reset();
        xvfb_.kill();
    }

    void showWindow() {
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        QTest::qWait(100);
    }
    // What the screen shows where `widget` is.
    static QImage onScreen(QWidget& widget) {
        const QPoint at = widget.mapToGlobal(QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, at.x(), at.y(), widget.width(), widget.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    static QRgb pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffff; }

    Process xvfb_;
    std::unique_ptr<QApplication> app_;
    std::unique_ptr<QWidget> window_;
};

// The frames learn the rate quickly here (a fifth of a second of baseline), then the program sleeps
// in a plain sleep, no event loop: the screen changes at each moment all the same.
TEST_F(LiveDisplay, TheServerShowsEachFrameAtItsMomentWhileTheProgramSleeps) {
    auto* patch = new Patch(window_.get(), QColor(255, 255, 0));
    patch->setGeometry(20, 10, 60, 16);
    showWindow();
    auto present = platform::TimedPresent::create(*patch, 200'000);
    ASSERT_TRUE(present) << "no Present extension on Xvfb";
    for (int i = 0; i < 60 && !present->ready(); ++i) {
        present->sample();
        QTest::qWait(50);
    }
    ASSERT_TRUE(present->ready());

    const std::int64_t t0 = realtimeNs();
    const QSize half(30, 16);
    const std::vector<platform::TimedPresent::Frame> frames = {
        {solid(half, Qt::green), QPoint(0, 0), t0 + 1'000'000'000},
        {solid(half, Qt::blue), QPoint(30, 0), t0 + 2'000'000'000},
        {solid(patch->size(), Qt::white), QPoint(0, 0), t0 + 3'000'000'000},
    };
    ASSERT_TRUE(present->show(solid(patch->size(), Qt::red), frames));
    ASSERT_TRUE(present->showing());

    struct Look {
        std::int64_t afterNs;
        QRgb left, right;
    };
    const Look looks[] = {
        {500'000'000, 0xff0000, 0xff0000},
        {1'500'000'000, 0x00ff00, 0xff0000},
        {2'500'000'000, 0x00ff00, 0x0000ff},
        {3'500'000'000, 0xffffff, 0xffffff},
    };
    for (const Look& look : looks) {
        sleepUntil(t0 + look.afterNs);
        const QImage shown = onScreen(*patch);
        EXPECT_EQ(pixel(shown, 10, 8), look.left) << look.afterNs / 1'000'000 << " ms";
        EXPECT_EQ(pixel(shown, 50, 8), look.right) << look.afterNs / 1'000'000 << " ms";
    }

    // Withdrawn, the widget's own painting shows again.
    present->withdraw();
    EXPECT_FALSE(present->showing());
    QTest::qWait(200);
    EXPECT_EQ(pixel(onScreen(*patch), 30, 8), 0xffff00u);
}

// The server's window over the widget takes no pointer events: a press goes to the widget.
TEST_F(LiveDisplay, APressOverTheFramesReachesTheWidget) {
    auto* patch = new Patch(window_.get(), QColor(255, 255, 0));
    patch->setGeometry(20, 10, 60, 16);
    showWindow();
    auto present = platform::TimedPresent::create(*patch, 200'000);
    ASSERT_TRUE(present);
    for (int i = 0; i < 60 && !present->ready(); ++i) {
        present->sample();
        QTest::qWait(50);
    }
    ASSERT_TRUE(present->show(solid(patch->size(), Qt::red), {}));
    QTest::qWait(100);
    ASSERT_EQ(pixel(onScreen(*patch), 30, 8), 0xff0000u) << "the frames' window is over the widget";

    const QPoint at = patch->mapToGlobal(QPoint(25, 7));
    fusen_test::run("xdotool mousemove " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " click 1");
    for (int i = 0; i < 40 && patch->pressedAt.x() < 0; ++i) QTest::qWait(50);
    EXPECT_EQ(patch->pressedAt, QPoint(25, 7));
}

// A clock label: its first texts shown one by one while the rate is learnt, then handed over; the
// screen then steps through them by itself, each the picture the label paints for that text.
TEST_F(LiveDisplay, ALabelHandsItsComingTextsOver) {
    auto* label = new platform::AutoLabel(window_.get());
    label->move(20, 10);
    label->setText("12:00:00");
    showWindow();

    const auto secondsFrom = [](std::int64_t startNs, int first, int count, QStringList& texts,
                                std::vector<platform::AutoLabel::Due>& due) {
        texts.clear();
        due.clear();
        for (int k = 0; k < count; ++k) {
            texts << QString::asprintf("12:00:%02d", first + k);
            due.push_back({first + k, startNs + static_cast<std::int64_t>(k) * 1'000'000'000});
        }
    };
    QStringList texts;
    std::vector<platform::AutoLabel::Due> due;
    // Shown by the program, a text a quarter second, until the rate is known (ten seconds).
    const std::int64_t start = realtimeNs();
    secondsFrom(start + 250'000'000, 1, 58, texts, due);
    label->prepareTexts(texts, due);
    EXPECT_FALSE(label->handedOverUntil()) << "nothing handed over before the rate is known";
    int shown = 0;
    while (!label->couldHandOver() && shown < 58) {
        sleepUntil(due[static_cast<std::size_t>(shown)].realtimeNs);
        label->setText(texts[shown++]);
        QTest::qWait(1);
        app_->processEvents();
    }
    ASSERT_TRUE(label->couldHandOver()) << "the rate was not learnt in " << shown << " texts";

    const std::int64_t t0 = realtimeNs() + 300'000'000;
    QStringList coming;
    std::vector<platform::AutoLabel::Due> comingDue;
    secondsFrom(t0, 40, 4, coming, comingDue);
    label->prepareTexts(coming, comingDue);
    ASSERT_EQ(label->handedOverUntil(), 43);

    std::vector<QImage> screen;
    for (int k = 0; k < 4; ++k) {
        sleepUntil(t0 + k * 1'000'000'000LL + 500'000'000);
        screen.push_back(onScreen(*label));
    }
    label->setText(coming[3]);  // the bar's tick at the last of them
    EXPECT_FALSE(label->handedOverUntil()) << "all shown";

    // Each was the picture the label paints for its text. Set again, the texts go the label's own
    // way: the server's window goes and the label paints itself.
    for (int k = 0; k < 4; ++k) {
        label->setText(coming[k]);
        const QImage painted = window_->grab(label->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(screen[static_cast<std::size_t>(k)], painted) << coming[k].toStdString();
    }
    label->setText("12:01:00");
    QTest::qWait(200);
    EXPECT_EQ(onScreen(*label), window_->grab(label->geometry()).toImage().convertToFormat(QImage::Format_RGB32));

    // The window made anew by the toolkit while texts are handed over: the server's window went
    // with the old one; the label says so, paints itself, and learns the new window's rate anew.
    ASSERT_TRUE(label->couldHandOver());
    secondsFrom(realtimeNs() + 5'000'000'000LL, 1, 10, coming, comingDue);
    label->setText("12:00:00");
    label->prepareTexts(coming, comingDue);
    ASSERT_TRUE(label->handedOverUntil());
    bool ended = false;
    QObject::connect(label, &platform::AutoLabel::handOverEnded, [&] { ended = true; });
    const WId before = window_->winId();
    window_->hide();
    window_->windowHandle()->destroy();
    showWindow();
    ASSERT_NE(window_->winId(), before) << "the window was not made anew";
    for (int i = 0; i < 40 && !ended; ++i) QTest::qWait(50);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(label->handedOverUntil());
    QTest::qWait(200);
    EXPECT_EQ(onScreen(*label), window_->grab(label->geometry()).toImage().convertToFormat(QImage::Format_RGB32));
    const std::int64_t again = realtimeNs();
    secondsFrom(again + 250'000'000, 1, 58, texts, due);
    label->setText("12:00:00");
    label->prepareTexts(texts, due);
    EXPECT_FALSE(label->handedOverUntil()) << "handed to a new window before its rate is known";
    shown = 0;
    while (!label->couldHandOver() && shown < 58) {
        sleepUntil(due[static_cast<std::size_t>(shown)].realtimeNs);
        label->setText(texts[shown++]);
        QTest::qWait(1);
    }
    EXPECT_TRUE(label->couldHandOver()) << "the new window's rate was not learnt";
}

}  // namespace
