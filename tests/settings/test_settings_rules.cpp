// The small rules the two settings dialogs share: the font-size box, what a stored value without
// an option shows, the date-style captions, the colour bars.
#include <gtest/gtest.h>

#include <optional>

#include "settings/colour_bars.h"
#include "settings/date_captions.h"
#include "settings/font_size_rule.h"
#include "settings/shown_choices.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_program.h"

namespace {

// Rounding comes before the range check: 7.5 becomes 8 and passes, while 99.5 becomes 100 and is
// refused. The number is read from the front: leading blanks, a plus sign and leading zeros are
// accepted, and whatever follows it is ignored, so " 14pt" gives 14.
TEST(FontSizeBox, TakesEightToNinetyNineRoundingHalvesToEven) {
    struct Case {
        const char* text;
        // Empty when the box text gives no usable size; a number far too long for an integer must
        // end here too, not wrap round into the range.
        std::optional<std::int16_t> size;
    };
    const Case cases[] = {
        {"7", std::nullopt},
        {"8", 8},
        {"99", 99},
        {"100", std::nullopt},
        {"7.5", 8},
        {"8.5", 8},
        {"12.5", 12},
        {"13.5", 14},
        {"7.4", std::nullopt},
        {"99.5", std::nullopt},
        {"99.49", 99},
        {" 14pt", 14},
        {"+20", 20},
        {"0012", 12},
        {"10.", 10},
        {"-12", std::nullopt},
        {"abc", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"12e1", 12},  // no exponent: the number ends at 'e'
    };
    // The quotes in the message keep the empty text and the leading blank visible when a case
    // fails.
    for (const Case& c : cases) EXPECT_EQ(settings::FontSizeFromBox(c.text), c.size) << '"' << c.text << '"';
}

// The fallback differs by rule: frames and the date style fall back to 1, year and weekday to 4.
// Values that have an option pass unchanged, such as memo frame 5.
TEST(ShownChoices, StoredValuesWithoutAnOptionShowTheLookAlike) {
    struct Case {
        // The rules on numbers share this signature, so one table drives them; those on text are
        // checked one by one below.
        int (*rule)(int);
        const char* what;
        int stored, shown;
    };
    const Case cases[] = {
        {settings::ShownMemoFrameStyle, "memo frame", 0, 1},
        {settings::ShownMemoFrameStyle, "memo frame", 9, 1},
        {settings::ShownMemoFrameStyle, "memo frame", 5, 5},
        {settings::ShownMemoFrameStyle, "memo frame", -1, 1},
        {settings::ShownBarFrameStyle, "bar frame", 2, 2},
        {settings::ShownBarFrameStyle, "bar frame", 0, 1},
        {settings::ShownBarFrameStyle, "bar frame", 9, 1},
        {settings::ShownYearKind, "year", 7, 4},
        {settings::ShownYearKind, "year", 0, 4},
        {settings::ShownYearKind, "year", 3, 3},
        {settings::ShownWeekdayKind, "weekday", 5, 4},
        {settings::ShownWeekdayKind, "weekday", 1, 1},
        {settings::ShownDateStyle, "style", 0, 1},
        {settings::ShownDateStyle, "style", 3, 1},
        {settings::ShownDateStyle, "style", 2, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rule(c.stored), c.shown) << c.what << " " << c.stored;

    // The separator is cut to one byte, so "--" keeps its first dash.
    EXPECT_EQ(settings::ShownSeparator("--"), "-");
    EXPECT_EQ(settings::ShownSeparator(sjis::lit("年")), "");  // a double-byte character never halves
    EXPECT_EQ(settings::ShownSeparator("/"), "/");
    EXPECT_EQ(settings::ShownSeparator(""), "");
    // Each component is held at 255 separately and keeps its three digits.
    EXPECT_EQ(settings::ShownColourText("300 000 128"), "255 000 128");
    EXPECT_EQ(settings::ShownColourText("005 128 255"), "005 128 255");
}

TEST(DateCaptions, TodayInEveryStyleTheOptionsOffer) {
    const core::DateTime day = fusen_test::kExampleDay;  // Wednesday 3 May 1995
    using A3 = std::array<std::string, 3>;
    using A2 = std::array<std::string, 2>;
    EXPECT_EQ(settings::YearOptionCaptions(1, day), (A3{sjis::lit("平成7年"), sjis::lit("1995年"), sjis::lit("95年")}));
    EXPECT_EQ(settings::YearOptionCaptions(2, day), (A3{"H7", "1995", "95"}));
    EXPECT_EQ(settings::WeekdayOptionCaptions(day), (A3{sjis::lit("(水)"), "WED", "Wed"}));
    // The separator appears only in the second, short style; the first writes the date with
    // Japanese characters.
    EXPECT_EQ(settings::StyleOptionCaptions(1, 1, "/", day),
              (A2{sjis::lit("平成7年5月3日(水)"), sjis::lit("H7/5/3(水)")}));
    // Kind 4 leaves its part out: neither year nor weekday is shown.
    EXPECT_EQ(settings::StyleOptionCaptions(4, 4, "/", day), (A2{sjis::lit("5月3日"), "5/3"}));
    // The era is the one in force on the day.
    const core::DateTime later{2026, 12, 20, 0, 0, 0, 1};
    // Reiwa 1 is 2019, so 2026 is year 8.
    EXPECT_EQ(settings::YearOptionCaptions(1, later)[0], sjis::lit("令和8年"));
    EXPECT_EQ(settings::StyleOptionCaptions(3, 3, "-", later)[1], "26-12-20 Sun");
}

TEST(ColourBars, StandOnAColourTextAndWriteItBack) {
    settings::ColourBars bars = settings::ColourBars::of("000 128 255");
    EXPECT_EQ(bars.values, (std::array<int, 3>{0, 128, 255}));
    bars.move(0, 5);
    EXPECT_EQ(bars.text(), "005 128 255");
    bars.move(2, 400);  // beyond the range: held at its end
    bars.move(3, 1);    // no such bar
    // Bar 2 already stood at 255, so holding 400 at the end changes nothing, and one comparison
    // covers both moves.
    EXPECT_EQ(bars.text(), "005 128 255");
    // The limit applies when a text is read as well, not just when a bar moves.
    EXPECT_EQ(settings::ColourBars::of("300 000 000").values[0], 255);
    // Captions show the bare number, 5, where text() pads it to 005.
    EXPECT_EQ(settings::ComponentCaption(0, 5), sjis::lit("赤：5"));
    EXPECT_EQ(settings::ComponentCaption(1, 128), sjis::lit("緑：128"));
    EXPECT_EQ(settings::ComponentCaption(2, 0), sjis::lit("青：0"));
}

}  // namespace
