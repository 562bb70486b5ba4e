// What the settings dialogs show for a stored value that none of their options stands for (a
// settings file edited by hand, or written by another version). Each group shows the option that
// looks like what the program draws for the stored value, so that OK, which stores what is shown,
// changes nothing the user can see; a cancelled dialog stores nothing at all.
#pragma once

#include <string>
#include <string_view>

namespace settings {

// Memo frame style 1..5; any other value draws no frame, as "なし" (1) does.
int ShownMemoFrameStyle(int stored);
// Bar frame style: 2 is the coloured shadow; every other value draws the thin frame (1).
int ShownBarFrameStyle(int stored);
// Year kind 1..4 and weekday kind 1..4; any other value writes none, as "なし" (4) does.
int ShownYearKind(int stored);
int ShownWeekdayKind(int stored);
// Date style 1..2; any other value writes no date at all, which no option shows: kanji units (1),
// the style of a new installation.
int ShownDateStyle(int stored);
// The separator box holds one byte: a longer stored separator shows its first byte, a double-byte
// character is dropped whole. Shown without a message, since the user typed nothing.
std::string ShownSeparator(std::string_view stored);
// A colour text as its colour is drawn: each component within 0..255, three digits each.
std::string ShownColourText(std::string_view stored);

}  // namespace settings
