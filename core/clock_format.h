// The clock text of the control bar, rendered from a template of the user.
#pragma once

#include <string>
#include <string_view>

#include "core/clock_moments.h"

namespace core {

class Program;

// Text outside braces is copied; each brace group is replaced by its rendering: "{mr}" free memory
// in millions of bytes ("12.3"), "{gr}" and "{ur}" the two free-resource percentages, any other
// group the current date and time written with the group as a pattern:
//   yyyy yy  m mm  d dd  ddd dddd  aaa aaaa  h hh  n nn  s ss  AM/PM am/pm  g gg ggg gggg  e ee
// (longest match first, lowercase; every other character copied). "h" runs on the 12-hour clock
// when the group holds "AM/PM". The era is the one in force today. An empty group "{}" or a "{"
// without "}" ends the rendering: it and the rest of the template are shown unchanged.
std::string FormatClock(const Program& program, std::string_view clockTemplate);
// The same, telling the finest unit of the date and time that the text was made from: Second for
// the system figures, which may change at any moment; Never when the text holds nothing of the
// clock. The text reads the same until that unit next starts.
std::string FormatClock(const Program& program, std::string_view clockTemplate, ClockUnit& finest);

}  // namespace core
