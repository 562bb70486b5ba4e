// The clock template of the settings file: whatever it holds, the clock renders; a template
// without a brace group is shown as it is; the same moment gives the same text; and a group
// renders to a bounded text, so a template cannot make the bar's label grow without end.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/clock_format.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/fixed_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz::check;
    FuzzedDataProvider in(data, size);
    fusen_test::FixedProgram t;
    t.clock.set(in.ConsumeIntegralInRange<int>(1868, 2200), in.ConsumeIntegralInRange<int>(1, 12),
                in.ConsumeIntegralInRange<int>(1, 28), in.ConsumeIntegralInRange<int>(0, 23),
                in.ConsumeIntegralInRange<int>(0, 59), in.ConsumeIntegralInRange<int>(0, 59));
    t.system.memory = in.ConsumeIntegralInRange<std::int64_t>(0, INT64_MAX);
    t.system.gdiPercent = in.ConsumeIntegralInRange<int>(0, 100);
    t.system.userPercent = in.ConsumeIntegralInRange<int>(0, 100);
    const std::string clockTemplate = in.ConsumeRemainingBytesAsString();

    const std::string text = core::FormatClock(t.program, clockTemplate);
    check(core::FormatClock(t.program, clockTemplate) == text, "the same moment renders otherwise");
    if (clockTemplate.find('{') == std::string::npos)
        check(text == clockTemplate, "a plain text is not shown as it is");
    // A date token writes at most 3 bytes for each of its own ("dddd" Wednesday: 9 for 4; "e" an
    // era year past 99: 3 for 1). A group inside a group is read once more after the inner one is
    // rendered, and only the letters of a day's name are tokens again: "{{dddd}}" gives
    // "Wednesday", read as "W", era year, day, minute, era year, second, day, "a", "y": 17 bytes
    // for the 4 of "dddd". A second reading writes digits and letters it left alone, so a third
    // adds little (the "m" of an "am" that the second one wrote).
    // The free memory writes up to 20 digits, a point and a tenth, and every "mr}" may close one
    // ("{mr}", or "{{}mr}" once the inner group is gone).
    std::size_t memoryGroups = 0;
    for (std::size_t at = clockTemplate.find("mr}"); at != std::string::npos; at = clockTemplate.find("mr}", at + 1))
        ++memoryGroups;
    check(4 * text.size() <= 17 * clockTemplate.size() + 4 * (22 * memoryGroups + 32),
          "the clock text grows out of proportion");
    return 0;
}
