/*
 * Replaces the brace groups of a memo text from left to right, each with one of three settings
 * texts chosen by the sign of the day difference. The clock is read once, so all groups count from
 * the same day.
 */
#include "core/day_counts.h"

#include <cstdlib>

#include "core/date_parse.h"
#include "core/dates.h"
#include "core/program.h"
#include "core/text_routines.h"
#include "sjis/sjis.h"

namespace core {

std::string ExpandDayCounts(const Program& program, std::string_view text) {
    std::string s(text);
    try {
        const core::DateTime now = program.services.clock->now();
        const long today = DayNumber(now.year, now.month, now.day);
        const DefaultSettings& settings = program.settings.Default;
        std::size_t from = 0;
        for (;;) {
            // Both braces can also occur as the second byte of a Shift-JIS character, where a
            // plain byte search would find them.
            const std::size_t a = sjis::findChar(s, '{', from);
            if (a == std::string::npos) break;
            const std::size_t b = sjis::findChar(s, '}', a);
            if (b == std::string::npos || b < a + 2) break;
            const auto date = ParseDate(std::string_view(s).substr(a + 1, b - a - 1), now.year);
            if (!date) break;
            // Yesterday gives 1 and takes Keika; tomorrow gives -1 and takes Nokori.
            const long days = today - DayNumber(date->year, date->month, date->day);
            const std::string& tmpl = days > 0 ? settings.Keika : days < 0 ? settings.Nokori : settings.Today;
            std::string insert = tmpl;
            const std::size_t at = sjis::findChar(insert, '@', 0);
            if (at != std::string::npos) insert.replace(at, 1, std::to_string(std::labs(days)));
            // Built aside and swapped in when complete, so an exception leaves s with whole
            // replacements only.
            std::string next;
            next.reserve(s.size() - (b + 1 - a) + insert.size());
            next.append(s, 0, a).append(insert).append(s, b + 1);
            s.swap(next);
            from = a + insert.size();
        }
    } catch (...) {
        // Out of memory while building the text: show what was expanded so far.
    }
    return s;
}

std::string DisplayText(const Program& program, std::string_view storedText) {
    return ExpandDayCounts(program, TrimTrailing(storedText));
}

}  // namespace core
