// The Japanese eras from Meiji on: which era a date falls in and its year within the era.
#pragma once

#include <string>

namespace core {

enum class Era { Meiji, Taisho, Showa, Heisei, Reiwa };

struct EraYear {
    Era era;
    int year;  // year within the era, the first year being 1
};

// The era in force on a date: 大正 from 1912-07-30, 昭和 from 1926-12-25, 平成 from 1989-01-08,
// 令和 from 2019-05-01; every earlier date counts as 明治 (its year may then be 0 or less).
EraYear EraOf(int year, int month, int day);

// Initial letter: "M", "T", "S", "H", "R".
const std::string& EraLetter(Era era);
// Name in kanji, Shift-JIS: "明治", "大正", "昭和", "平成", "令和".
const std::string& EraName(Era era);

}  // namespace core
