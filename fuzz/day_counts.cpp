// Day-count placeholders in a memo text, with the wording of the settings file: whatever the text
// and the wording, the expansion ends, leaves a text without braces alone, grows only by the
// wording it inserts, and blanks and line breaks after the stored text never show.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/day_counts.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/fixed_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz::check;
    FuzzedDataProvider in(data, size);
    fusen_test::FixedProgram t;
    t.clock.set(in.ConsumeIntegralInRange<int>(1868, 2200), in.ConsumeIntegralInRange<int>(1, 12),
                in.ConsumeIntegralInRange<int>(1, 28));
    auto& wording = t.program.settings.Default;
    wording.Nokori = in.ConsumeRandomLengthString(30);
    wording.Keika = in.ConsumeRandomLengthString(30);
    wording.Today = in.ConsumeRandomLengthString(30);
    const std::string text = in.ConsumeRemainingBytesAsString();

    const std::string expanded = core::ExpandDayCounts(t.program, text);
    if (text.find('{') == std::string::npos) check(expanded == text, "a text without a placeholder changed");
    // Each placeholder is at least "{1/1}" (5 bytes) and becomes one wording with a number of at
    // most 7 digits in place of its "@".
    const std::size_t longest = std::max({wording.Nokori.size(), wording.Keika.size(), wording.Today.size()}) + 7;
    check(expanded.size() <= text.size() + (text.size() / 5 + 1) * longest, "the expansion grows out of proportion");

    // Blanks and line breaks after the stored text never show; the shown text ends in one only
    // when the wording put it there.
    const std::string shown = core::DisplayText(t.program, text);
    check(core::DisplayText(t.program, text + " \r\n ") == shown, "blanks after the text show");
    // (A wording that is empty leaves the blank before its placeholder at the end.)
    auto endsBlank = [](const std::string& s) {
        return !s.empty() && (s.back() == ' ' || s.back() == '\r' || s.back() == '\n');
    };
    auto plain = [&](const std::string& w) { return !w.empty() && !endsBlank(w); };
    if (plain(wording.Nokori) && plain(wording.Keika) && plain(wording.Today))
        check(!endsBlank(shown), "the shown text ends in a blank or a line break");
    return 0;
}
