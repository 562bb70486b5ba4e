#include "core/clock_format.h"

#include <array>
#include <cstdint>

#include "core/era.h"
#include "core/program.h"
#include "sjis/sjis.h"

namespace core {
namespace {

struct Names {
    std::array<std::string, 7> kanji = {sjis::lit("日"), sjis::lit("月"), sjis::lit("火"), sjis::lit("水"),
                                        sjis::lit("木"), sjis::lit("金"), sjis::lit("土")};
    std::string youbi = sjis::lit("曜日");
};

const Names& names() {
    static const Names n;
    return n;
}

constexpr std::array<std::string_view, 7> kShortDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 7> kLongDays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// Decimal digits of a non-negative value, at least `minDigits` of them, without a heap allocation.
void appendNumber(std::string& out, std::uint64_t v, int minDigits = 1) {
    char buf[24];
    int n = 0;
    do {
        buf[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0 && n < 20);
    while (n < minDigits && n < 20) buf[n++] = '0';
    while (n > 0) out.push_back(buf[--n]);
}

void appendInt(std::string& out, long long v, int minDigits = 1) {
    if (v < 0) {
        out.push_back('-');
        v = -v;
    }
    appendNumber(out, static_cast<std::uint64_t>(v), minDigits);
}

std::size_t runLength(std::string_view s, std::size_t i) {
    std::size_t n = 1;
    while (i + n < s.size() && s[i + n] == s[i]) ++n;
    return n;
}

bool containsToken(std::string_view s, std::string_view token) {
    for (std::size_t i = 0; i < s.size(); i += sjis::charLengthAt(s, i))
        if (s.substr(i).starts_with(token)) return true;
    return false;
}

// `finest` becomes the finest unit among the tokens written: the text reads the same until the
// next start of that unit.
void renderDate(std::string& out, std::string_view pattern, const core::DateTime& t, ClockUnit& finest) {
    const auto uses = [&finest](ClockUnit unit) { finest = Finer(finest, unit); };
    const bool twelveHour = containsToken(pattern, "AM/PM") || containsToken(pattern, "am/pm");
    int weekday = t.weekday;
    if (weekday < 1 || weekday > 7) weekday = core::weekdayOf(t.year, t.month, t.day);
    const auto w = static_cast<std::size_t>(weekday - 1);
    const EraYear era = EraOf(t.year, t.month, t.day);
    int hour = t.hour;
    if (twelveHour) {
        hour %= 12;
        if (hour == 0) hour = 12;
    }

    std::size_t i = 0;
    while (i < pattern.size()) {
        const std::size_t len = sjis::charLengthAt(pattern, i);
        if (len != 1) {
            out.append(pattern, i, len);
            i += len;
            continue;
        }
        const char c = pattern[i];
        const std::size_t run = runLength(pattern, i);
        std::size_t used = 1;
        switch (c) {
            case 'y':
                if (run >= 4) {
                    appendInt(out, t.year, 4);
                    used = 4;
                    uses(ClockUnit::Day);
                } else if (run >= 2) {
                    appendInt(out, ((t.year % 100) + 100) % 100, 2);
                    used = 2;
                    uses(ClockUnit::Day);
                } else {
                    out.push_back(c);
                }
                break;
            case 'm':
                used = run >= 2 ? 2 : 1;
                appendInt(out, t.month, static_cast<int>(used));
                uses(ClockUnit::Day);
                break;
            case 'd':
                used = run >= 4 ? 4 : run;
                if (used == 4)
                    out.append(kLongDays[w]);
                else if (used == 3)
                    out.append(kShortDays[w]);
                else
                    appendInt(out, t.day, static_cast<int>(used));
                uses(ClockUnit::Day);
                break;
            case 'a':
                if (pattern.substr(i).starts_with("am/pm")) {
                    out.append(t.hour < 12 ? "am" : "pm");
                    used = 5;
                    uses(ClockUnit::HalfDay);
                } else if (run >= 3) {
                    out.append(names().kanji[w]);
                    if (run >= 4) out.append(names().youbi);
                    used = run >= 4 ? 4 : 3;
                    uses(ClockUnit::Day);
                } else {
                    out.push_back(c);
                }
                break;
            case 'A':
                if (pattern.substr(i).starts_with("AM/PM")) {
                    out.append(t.hour < 12 ? "AM" : "PM");
                    used = 5;
                    uses(ClockUnit::HalfDay);
                } else {
                    out.push_back(c);
                }
                break;
            case 'h':
                used = run >= 2 ? 2 : 1;
                appendInt(out, hour, static_cast<int>(used));
                uses(ClockUnit::Hour);
                break;
            case 'n':
                used = run >= 2 ? 2 : 1;
                appendInt(out, t.minute, static_cast<int>(used));
                uses(ClockUnit::Minute);
                break;
            case 's':
                used = run >= 2 ? 2 : 1;
                appendInt(out, t.second, static_cast<int>(used));
                uses(ClockUnit::Second);
                break;
            case 'g':
                if (run >= 3) {
                    out.append(EraName(era.era));
                    used = run >= 4 ? 4 : 3;
                } else if (run == 2) {
                    out.append(EraName(era.era), 0, 2);  // the first kanji
                    used = 2;
                } else {
                    out.append(EraLetter(era.era));
                }
                uses(ClockUnit::Day);
                break;
            case 'e':
                used = run >= 2 ? 2 : 1;
                appendInt(out, era.year, static_cast<int>(used));
                uses(ClockUnit::Day);
                break;
            default:
                out.push_back(c);
                break;
        }
        i += used;
    }
}

// Free memory in millions of bytes with the pattern "##0.0". The figure is read as an unsigned
// 32-bit number where a negative signed reading gets 2^32 added; Linux gives a 64-bit figure,
// which is shown as it is, beyond 4.3 thousand millions too.
void renderMemory(std::string& out, std::int64_t bytes) {
    if (bytes < 0) bytes += 4294967296LL;
    if (bytes < 0) bytes = 0;
    const auto tenths = (static_cast<std::uint64_t>(bytes) + 50000) / 100000;
    appendNumber(out, tenths / 10);
    out.push_back('.');
    appendNumber(out, tenths % 10);
}

// Every pattern renders: a character that is no token is copied, so no group fails here. The
// system figures may change at any moment; the bar shows them anew each second.
void renderGroup(std::string& out, std::string_view tok, const Program& program, ClockUnit& finest) {
    if (tok == "mr") {
        renderMemory(out, program.services.system->freeMemoryBytes());
        finest = ClockUnit::Second;
    } else if (tok == "gr") {
        appendInt(out, program.services.system->freeGdiPercent());
        finest = ClockUnit::Second;
    } else if (tok == "ur") {
        appendInt(out, program.services.system->freeUserPercent());
        finest = ClockUnit::Second;
    } else {
        renderDate(out, tok, program.services.clock->now(), finest);  // each group reads the clock anew
    }
}

}  // namespace

std::string FormatClock(const Program& program, std::string_view clockTemplate) {
    ClockUnit finest = ClockUnit::Never;
    return FormatClock(program, clockTemplate, finest);
}

std::string FormatClock(const Program& program, std::string_view clockTemplate, ClockUnit& finest) {
    finest = ClockUnit::Never;
    std::string out;
    out.reserve(clockTemplate.size() + 24);
    // Only a group holding a "{" can leave a "{" in its rendering; then the rendering and the rest
    // of the template are searched again as one text, as if the group had been replaced in place.
    std::string carried;
    std::string_view rest = clockTemplate;
    for (;;) {
        const std::size_t a = sjis::findChar(rest, '{', 0);
        if (a == std::string_view::npos) break;
        const std::size_t b = sjis::findChar(rest, '}', a);
        if (b == std::string_view::npos || b < a + 2) break;
        const std::string_view tok = rest.substr(a + 1, b - a - 1);
        if (sjis::findChar(tok, '{', 0) == std::string_view::npos) {
            out.append(rest, 0, a);
            renderGroup(out, tok, program, finest);
            rest.remove_prefix(b + 1);
        } else {
            std::string rendered;
            renderGroup(rendered, tok, program, finest);
            out.append(rest, 0, a);
            rendered.append(rest.substr(b + 1));
            carried.swap(rendered);
            rest = carried;
        }
    }
    out.append(rest);
    return out;
}

}  // namespace core
