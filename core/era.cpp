/*
 * Turns a date into an era and a year within it by packing dates into single numbers and scanning
 * a table of start dates; the texts for the era are then picked by the enum's value.
 */
#include "core/era.h"

#include <array>

#include "sjis/sjis.h"

namespace core {
namespace {

struct EraStart {
    Era era;
    int year, month, day;
};

// Newest first, so the first start on or before a date is its era.
constexpr std::array<EraStart, 4> kStarts = {{
    {Era::Reiwa, 2019, 5, 1},
    {Era::Heisei, 1989, 1, 8},
    {Era::Showa, 1926, 12, 25},
    {Era::Taisho, 1912, 7, 30},
}};

// Packs a date so that numeric order is date order: 1989-01-08 becomes 19890108.
constexpr long long key(long long y, int m, int d) { return y * 10000 + m * 100 + d; }

}  // namespace

EraYear EraOf(int year, int month, int day) {
    const long long k = key(year, month, day);
    // 1989-01-07 packs to 19890107, just below the Heisei start, so it stops at Showa with year
    // 1989 - 1926 + 1 = 64.
    for (const auto& s : kStarts)
        if (k >= key(s.year, s.month, s.day)) return {s.era, year - s.year + 1};
    return {Era::Meiji, year - 1868 + 1};
}

const std::string& EraLetter(Era era) {
    static const std::array<std::string, 5> letters = {"M", "T", "S", "H", "R"};
    return letters[static_cast<std::size_t>(era)];
}

const std::string& EraName(Era era) {
    static const std::array<std::string, 5> names = {sjis::lit("明治"), sjis::lit("大正"), sjis::lit("昭和"),
                                                     sjis::lit("平成"), sjis::lit("令和")};
    return names[static_cast<std::size_t>(era)];
}

}  // namespace core
