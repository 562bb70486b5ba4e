// Dates typed between braces: whatever the text, a date read is a day of the calendar, and the
// text the calendar writes for it reads back as the same day.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/date_parse.h"
#include "core/dates.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz::check;
    FuzzedDataProvider in(data, size);
    const int currentYear = in.ConsumeIntegralInRange<int>(1868, 2200);
    const std::string text = in.ConsumeRemainingBytesAsString();

    const auto date = core::ParseDate(text, currentYear);
    check(core::ParseDate(text, currentYear) == date, "the same text reads otherwise a second time");
    if (!date) return 0;
    check(core::IsValidDate(date->year, date->month, date->day), "a day that does not exist was read");
    // The calendar writes four-digit years; a year typed with leading zeros ("0920") has none.
    if (date->year < 1000) return 0;
    const std::string written = core::ShortDateText(date->year, date->month, date->day);
    check(core::ParseDate(written, currentYear) == date, "the calendar's text of a date reads as another day");
    return 0;
}
