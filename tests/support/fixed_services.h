// Services of a test: a clock (with its alarm) that stands still until moved, message boxes that record and answer
// from a script, an end that throws, fixed system figures, screens of the test's choice and a help
// system that remembers what it was asked for.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/alarm_clock.h"
#include "core/clock.h"
#include "core/clock_moments.h"
#include "core/help_system.h"
#include "core/input_method.h"
#include "core/message_box.h"
#include "core/program_exit.h"
#include "core/screen_metrics.h"
#include "core/system_info.h"
#include "sjis/sjis.h"

namespace fusen_test {

// The clock of a test and its alarm, on one time line that moves only when the test says so:
// set() moves it silently, runTo() rings every alarm that falls due on the way at its moment,
// jumpTo() sets the wall clock as a user or NTP would and rings at once.
class FixedClock final : public core::Clock, public core::AlarmClock {
public:
    explicit FixedClock(core::DateTime t) : t_(t) {}
    core::DateTime now() const override { return t_; }
    void set(core::DateTime t) { t_ = t; }
    // Sets the date and time; the weekday is derived.
    void set(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0) {
        t_ = at(year, month, day, hour, minute, second, millisecond);
    }
    static core::DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                             int millisecond = 0) {
        return core::DateTime{year, month, day, hour, minute, second, core::weekdayOf(year, month, day), millisecond};
    }

    void setHandler(Handler handler) override { handler_ = std::move(handler); }
    void ringAt(const core::DateTime& moment) override { alarm_ = core::LocalMilliseconds(moment); }
    void cancel() override { alarm_.reset(); }

    // The moment the alarm is set for.
    std::optional<core::DateTime> alarm() const {
        if (!alarm_) return std::nullopt;
        return core::LocalDateTime(*alarm_);
    }
    // Moves the time on to `until`; each alarm due by then rings with the clock at its moment.
    // Returns the moments it rang at.
    std::vector<core::DateTime> runTo(const core::DateTime& until) {
        std::vector<core::DateTime> rang;
        const std::int64_t end = core::LocalMilliseconds(until);
        while (alarm_ && *alarm_ <= end) {
            t_ = core::LocalDateTime(std::max(*alarm_, core::LocalMilliseconds(t_)));
            alarm_.reset();
            rang.push_back(t_);
            if (handler_) handler_(Ring::Due);
        }
        t_ = until;
        return rang;
    }
    // The wall clock is set to `t`, forward or back: an alarm that is set rings at once.
    void jumpTo(const core::DateTime& t) {
        t_ = t;
        if (!alarm_) return;
        alarm_.reset();
        if (handler_) handler_(Ring::ClockSet);
    }

private:
    core::DateTime t_;
    std::optional<std::int64_t> alarm_;  // local milliseconds
    Handler handler_;
};

struct ShownMessage {
    std::string caption;  // Shift-JIS
    std::string text;     // Shift-JIS (without the characters it cannot hold, for a UTF-8 message)
    core::MsgIcon icon;
    core::MsgButtons buttons;
    std::string utf8 = {};  // the text of a message given in UTF-8
    std::string captionUtf8() const { return sjis::toUtf8(caption); }
    std::string textUtf8() const { return utf8.empty() ? sjis::toUtf8(text) : utf8; }
};

class ScriptedMessageBoxes final : public core::MessageBoxes {
public:
    core::MsgAnswer show(const std::string& caption, const std::string& text, core::MsgIcon icon,
                         core::MsgButtons buttons) override {
        shown_.push_back({caption, text, icon, buttons});
        return nextAnswer(buttons);
    }
    core::MsgAnswer showUtf8(const std::string& caption, const std::string& utf8Text, core::MsgIcon icon,
                             core::MsgButtons buttons) override {
        shown_.push_back({caption, core::HeldPart(utf8Text), icon, buttons, utf8Text});
        return nextAnswer(buttons);
    }
    // Answers are used in order; when none is left the first button of the box is the answer.
    void answerNext(core::MsgAnswer a) { answers_.push_back(a); }
    const std::vector<ShownMessage>& shown() const { return shown_; }
    void clear() {
        shown_.clear();
        answers_.clear();
    }

private:
    core::MsgAnswer nextAnswer(core::MsgButtons buttons) {
        if (!answers_.empty()) {
            core::MsgAnswer a = answers_.front();
            answers_.pop_front();
            return a;
        }
        return buttons == core::MsgButtons::YesNo ? core::MsgAnswer::Yes : core::MsgAnswer::Ok;
    }

    std::deque<core::MsgAnswer> answers_;
    std::vector<ShownMessage> shown_;
};

// Thrown by ThrowingExit so that a test sees where the program would have ended.
struct ProgramEnded : std::runtime_error {
    explicit ProgramEnded(int c) : std::runtime_error("program ended"), code(c) {}
    int code;
};

class ThrowingExit final : public core::ProgramExit {
public:
    [[noreturn]] void endNow(int code) override { throw ProgramEnded(code); }
};

// Free memory and resources that a test may change between two ticks.
class FixedSystemInfo final : public core::SystemInfo {
public:
    FixedSystemInfo(std::int64_t mem, int gdi, int user) : memory(mem), gdiPercent(gdi), userPercent(user) {}
    std::int64_t freeMemoryBytes() const override { return memory; }
    int freeGdiPercent() const override { return gdiPercent; }
    int freeUserPercent() const override { return userPercent; }

    std::int64_t memory;
    int gdiPercent, userPercent;
};

class FixedScreenMetrics final : public core::ScreenMetrics {
public:
    explicit FixedScreenMetrics(std::vector<core::TwipRect> screens, int tppX = 15, int tppY = 15)
        : screens_(std::move(screens)), tppX_(tppX), tppY_(tppY) {}
    int twipsPerPixelX() const override { return tppX_; }
    int twipsPerPixelY() const override { return tppY_; }
    std::vector<core::TwipRect> screens() const override { return screens_; }
    void setScreens(std::vector<core::TwipRect> s) { screens_ = std::move(s); }

private:
    std::vector<core::TwipRect> screens_;
    int tppX_, tppY_;
};

// An input method that opens and closes as it is told, and remembers each time it was told.
class FakeInputMethod final : public core::InputMethod {
public:
    bool isOpen() override { return open; }
    void setOpen(bool o) override {
        open = o;
        told.push_back(o);
    }
    bool open = false;
    std::vector<bool> told;
};

class RecordingHelpSystem final : public core::HelpSystem {
public:
    void open(std::int32_t context) override { opened.push_back(context); }
    std::vector<std::int32_t> opened;
};

}  // namespace fusen_test
