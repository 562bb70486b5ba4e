// Day-count placeholders: a date in braces that a memo shows as the days left or passed.
#pragma once

#include <string>
#include <string_view>

namespace core {

class Program;

// Replaces each "{date}" by the remaining-days text "Nokori", the elapsed-days text "Keika" or the
// same-day text "Today" of the settings, the first "@" of the text standing for the number of
// days, counted against today's date of the program's clock. Stops at the first brace group that
// is not a date ("{x}", "{}", a "{" without "}") and leaves it and everything after it unchanged.
// The search goes on after each inserted text, so a template that itself holds a date in braces
// is shown as it is.
std::string ExpandDayCounts(const Program& program, std::string_view text);

// What a memo window shows of a stored memo text: its day counts expanded, without trailing
// blanks and line breaks.
std::string DisplayText(const Program& program, std::string_view storedText);

}  // namespace core
