// When the bar's timer wakes: at the moments the clock label changes and at midnight, at the next
// 400 ms mark for a request, at once when the wall clock is set; never in between. Driven by the
// fixed clock, which is its own alarm and moves only when told.
#include <gtest/gtest.h>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "controlbar/frm_start.h"
#include "core/clock_moments.h"
#include "sjis/sjis.h"
#include "tests/controlbar/bar_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/memo_files.h"

namespace {

using fusen_test::fileOf;
using fusen_test::FixedClock;
using fusen_test::memo;
using fusen_test::readBytes;

std::string text(const core::DateTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, t.millisecond);
    return buf;
}

std::string text(const std::optional<core::DateTime>& t) { return t ? text(*t) : "(no alarm)"; }

// One ring of the alarm: when, and what the label read afterwards.
struct Wake {
    std::string at;
    std::string label;
    bool operator==(const Wake&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Wake& w) { return os << w.at << " \"" << w.label << '"'; }

class BarTimer : public bartest::Bar {
protected:
    // Moves the clock on to `until`, noting each wake-up on the way.
    std::vector<Wake> runTo(const core::DateTime& until) {
        std::vector<Wake> wakes;
        const std::int64_t end = core::LocalMilliseconds(until);
        while (const auto next = clock.alarm()) {
            if (core::LocalMilliseconds(*next) > end) break;
            for (const core::DateTime& t : clock.runTo(*next)) wakes.push_back({text(t), labelText()});
        }
        clock.runTo(until);
        return wakes;
    }
    std::string labelText() const { return bar->LblDateTime().text().toStdString(); }
    // The end of an event-loop pass in which something was set.
    void passEnds() { bar->Timer1().afterLoopPass(); }
    std::string memoText(int i) const { return sjis::toUtf8(memos.window(i)->displayText()); }
};

struct LabelCase {
    const char* name;
    const char* control;  // the clock template (UTF-8)
    core::DateTime from, until;
    std::vector<Wake> wakes;
};

void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.name; }

class LabelWakes : public BarTimer, public ::testing::WithParamInterface<LabelCase> {};

// The label changes exactly when its text does, and the bar sleeps in between.
TEST_P(LabelWakes, WakesExactlyWhenTheLabelChanges) {
    const LabelCase& c = GetParam();
    clock.set(c.from);
    start(std::string("[Start]\r\nControl=") + c.control + "\r\n");
    EXPECT_EQ(runTo(c.until), c.wakes);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, LabelWakes,
    ::testing::Values(
        LabelCase{"Default",
                  "{gggge年m月d日(aaa)}",
                  FixedClock::at(1995, 5, 3, 10, 0, 0, 300),
                  FixedClock::at(1995, 5, 5, 10, 0),
                  {{"1995-05-04 00:00:00.000", "平成7年5月4日(木)"}, {"1995-05-05 00:00:00.000", "平成7年5月5日(金)"}}},
        LabelCase{"Minutes",
                  "{yyyy/m/d ddd hh:nn}",
                  FixedClock::at(1995, 5, 3, 23, 58, 30, 250),
                  FixedClock::at(1995, 5, 4, 0, 1, 30),
                  {{"1995-05-03 23:59:00.000", "1995/5/3 Wed 23:59"},
                   {"1995-05-04 00:00:00.000", "1995/5/4 Thu 00:00"},
                   {"1995-05-04 00:01:00.000", "1995/5/4 Thu 00:01"}}},
        LabelCase{"Seconds",
                  "at {hh:nn:ss}",
                  FixedClock::at(1995, 5, 3, 12, 0, 58, 750),
                  FixedClock::at(1995, 5, 3, 12, 1, 1, 500),
                  {{"1995-05-03 12:00:59.000", "at 12:00:59"},
                   {"1995-05-03 12:01:00.000", "at 12:01:00"},
                   {"1995-05-03 12:01:01.000", "at 12:01:01"}}},
        LabelCase{"SystemFigures",
                  "{mr}M G:{gr} U:{ur}",
                  FixedClock::at(1995, 5, 3, 12, 0, 0, 100),
                  FixedClock::at(1995, 5, 3, 12, 0, 2, 900),
                  {{"1995-05-03 12:00:01.000", "12.3M G:45 U:60"}, {"1995-05-03 12:00:02.000", "12.3M G:45 U:60"}}},
        LabelCase{
            "HalfDays",
            "{AM/PM}",
            FixedClock::at(1995, 5, 3, 11, 0),
            FixedClock::at(1995, 5, 4, 13, 0),
            {{"1995-05-03 12:00:00.000", "PM"}, {"1995-05-04 00:00:00.000", "AM"}, {"1995-05-04 12:00:00.000", "PM"}}},
        // No clock: only the day change wakes the bar.
        LabelCase{"NoClock",
                  "(なし)",
                  FixedClock::at(1995, 5, 3, 10, 0),
                  FixedClock::at(1995, 5, 5, 10, 0),
                  {{"1995-05-04 00:00:00.000", " "}, {"1995-05-05 00:00:00.000", " "}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BarTimer, SystemFiguresAreShownAnewEachSecond) {
    clock.set(1995, 5, 3, 12, 0, 0, 100);
    start("[Start]\r\nControl={mr}M\r\n");
    system.memory = 45'600'000;
    EXPECT_EQ(runTo(FixedClock::at(1995, 5, 3, 12, 0, 1, 500)),
              (std::vector<Wake>{{"1995-05-03 12:00:01.000", "45.6M"}}));
}

// Requests of one interval share one tick at the next 400 ms mark: one save for all changes.
TEST_F(BarTimer, RequestsAreServedTogetherAtTheNextMark) {
    clock.set(1995, 5, 3, 15, 7, 0, 0);
    start("[Default]\r\nSave=-1\r\n", {memo(1500, 1500, "メモ")});
    ASSERT_EQ(text(clock.alarm()), "1995-05-04 00:00:00.000");  // nothing due before midnight

    clock.set(1995, 5, 3, 15, 7, 0, 50);
    program.memo(0).Left = 4500;
    program.shared.dataChanged = 1;
    passEnds();
    EXPECT_EQ(text(clock.alarm()), "1995-05-03 15:07:00.400");
    clock.set(1995, 5, 3, 15, 7, 0, 200);
    program.shared.BarRestyle = 1;
    passEnds();
    clock.set(1995, 5, 3, 15, 7, 0, 390);
    program.shared.MemoRedraw = 1;
    memos.ShowMemos(memowindow::ShowMode::Hide);
    passEnds();

    EXPECT_EQ(runTo(FixedClock::at(1995, 5, 3, 15, 7, 5)).size(), 1u);
    core::MemoRecord moved = memo(1500, 1500, "メモ");
    moved.Left = 4500;
    EXPECT_EQ(readBytes(dir / "FUSENBAN.DAT"), fileOf({moved}));
    EXPECT_EQ(program.shared.dataChanged, 0);
    EXPECT_EQ(program.shared.BarRestyle, 0);
    EXPECT_EQ(program.shared.MemoRedraw, 0);
    EXPECT_TRUE(memos.window(0)->isVisible());
    EXPECT_EQ(text(clock.alarm()), "1995-05-04 00:00:00.000");

    // Just after a mark a request waits for the next one.
    clock.set(1995, 5, 3, 15, 7, 5, 10);
    program.shared.MemoRedraw = 1;
    passEnds();
    EXPECT_EQ(text(clock.alarm()), "1995-05-03 15:07:05.200");
}

TEST_F(BarTimer, ChangedMemosWithoutSaveFromTheTimerWakeNothing) {
    start("[Default]\r\nSave=0\r\n", {memo(1500, 1500, "メモ")});
    program.shared.dataChanged = 1;
    passEnds();
    EXPECT_EQ(text(clock.alarm()), "1995-05-04 00:00:00.000");
}

// A flag set while the event loop runs is seen at the end of that pass, with nothing else called.
TEST_F(BarTimer, TheEventLoopReportsEachPassByItself) {
    clock.set(1995, 5, 3, 15, 7, 0, 100);
    start("");
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [this] { program.shared.BarRestyle = 1; });
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(text(clock.alarm()), "1995-05-03 15:07:00.400");
    EXPECT_EQ(program.shared.BarRestyle, 1);
    runTo(FixedClock::at(1995, 5, 3, 15, 7, 1));
    EXPECT_EQ(program.shared.BarRestyle, 0);
}

// The clock goes on during a dialog, the day counts wait for it to close, and nothing polls meanwhile.
TEST_F(BarTimer, ADialogOpenAcrossMidnightDefersTheDayChangeUntilItCloses) {
    clock.set(1995, 5, 3, 23, 59, 58, 500);
    start("", {memo(1500, 1500, "期限 {1995/5/10}")});
    ASSERT_EQ(memoText(0), "期限 あと7日");
    program.shared.dialogOpen = 1;
    passEnds();

    EXPECT_EQ(runTo(FixedClock::at(1995, 5, 4, 0, 30)),
              (std::vector<Wake>{{"1995-05-04 00:00:00.000", "平成7年5月4日(木)"}}));
    EXPECT_EQ(bar->dayChanged(), 1);
    EXPECT_EQ(memoText(0), "期限 あと7日");

    program.shared.dialogOpen = 0;
    passEnds();
    EXPECT_EQ(runTo(FixedClock::at(1995, 5, 4, 0, 30, 1)).size(), 1u);
    EXPECT_EQ(memoText(0), "期限 あと6日");
    EXPECT_EQ(bar->dayChanged(), 0);
    EXPECT_EQ(text(clock.alarm()), "1995-05-05 00:00:00.000");
}

// The clock set forward and back, across midnight too: label and day counts are right at once,
// and the next wake-up follows the new time.
TEST_F(BarTimer, ASetClockIsFollowedAtOnce) {
    struct Jump {
        core::DateTime to;
        const char* label;
        const char* memo;
        const char* next;
    };
    const Jump jumps[] = {
        {FixedClock::at(1995, 5, 3, 15, 40, 20, 500), "1995/5/3 15:40", "期限 あと7日", "1995-05-03 15:41:00.000"},
        {FixedClock::at(1995, 5, 3, 9, 15, 10), "1995/5/3 09:15", "期限 あと7日", "1995-05-03 09:16:00.000"},
        {FixedClock::at(1995, 5, 4, 0, 0, 30), "1995/5/4 00:00", "期限 あと6日", "1995-05-04 00:01:00.000"},
        {FixedClock::at(1995, 5, 3, 23, 59, 50), "1995/5/3 23:59", "期限 あと7日", "1995-05-04 00:00:00.000"},
        // Only the date set, within the second of the last rendering.
        {FixedClock::at(1995, 5, 12, 23, 59, 50, 300), "1995/5/12 23:59", "期限 2日経過", "1995-05-13 00:00:00.000"},
    };
    start("[Start]\r\nControl={yyyy/m/d hh:nn}\r\n", {memo(1500, 1500, "期限 {1995/5/10}")});
    for (const Jump& j : jumps) {
        SCOPED_TRACE(text(j.to));
        clock.jumpTo(j.to);
        EXPECT_EQ(labelText(), j.label);
        EXPECT_EQ(memoText(0), j.memo);
        EXPECT_EQ(text(clock.alarm()), j.next);
    }
}

TEST_F(BarTimer, ClosingTheBarStopsTheAlarm) {
    start("");
    ASSERT_TRUE(clock.alarm());
    bar->close();
    EXPECT_FALSE(clock.alarm());
    program.shared.MemoRedraw = 1;
    passEnds();
    EXPECT_FALSE(clock.alarm());
}

}  // namespace
