/*
 * Maps stored settings to values the dialogs can show: a number outside a group's range falls back
 * to a fixed option, so 7 gives memo frame style 1 but year kind 4, and texts are cut or
 * rewritten.
 */
#include "settings/shown_choices.h"

#include "core/colour_text.h"
#include "sjis/sjis.h"

namespace settings {

int ShownMemoFrameStyle(int stored) { return stored >= 1 && stored <= 5 ? stored : 1; }

int ShownBarFrameStyle(int stored) { return stored == 2 ? 2 : 1; }

int ShownYearKind(int stored) { return stored >= 1 && stored <= 4 ? stored : 4; }

int ShownWeekdayKind(int stored) { return stored >= 1 && stored <= 4 ? stored : 4; }

int ShownDateStyle(int stored) { return stored == 2 ? 2 : 1; }

std::string ShownSeparator(std::string_view stored) { return sjis::cutBytes(stored, 1); }

std::string ShownColourText(std::string_view stored) { return core::ColourText(core::ColourFields(stored)); }

}  // namespace settings
