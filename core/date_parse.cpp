/*
 * Reads a date in two passes: tokenize turns the Shift-JIS text into a short token list, dropping
 * blanks and folding full-width forms into half-width ones, and ParseDate matches the list against
 * four fixed shapes. A leading era mark is taken off first, so the two shapes with a year serve
 * western and era years alike. The result of each shape goes through validated, and an era date
 * must also not lie before its era's first day. A mismatch gives nothing, without a partial
 * result.
 */
#include "core/date_parse.h"

#include <array>
#include <string>

#include "core/dates.h"
#include "core/era.h"
#include "sjis/sjis.h"

namespace core {
namespace {

enum class Kind { Number, Separator, Nen, Tsuki, Nichi, Gan, EraMark };

// The digit count is kept beside the value because "08" and "8" have the same value but differ as
// years: without an era, only the first is accepted.
struct Token {
    Kind kind;
    int value = 0;   // number, separator character, or era index
    int digits = 0;  // Number
};

// The longest accepted form, an era mark followed by three numbers with their kanji units, takes
// seven tokens.
constexpr std::size_t kMaxTokens = 12;

// The order of eraNames must agree with the numeric values of Era and the rows of kEraStarts: a
// name gives its index here as the token value, a letter gives the enum value, and ParseDate looks
// up both in kEraStarts.
struct Words {
    std::string nen = sjis::lit("年");
    std::string tsuki = sjis::lit("月");
    std::string nichi = sjis::lit("日");
    std::string gan = sjis::lit("元");
    std::string fullSpace = sjis::lit("　");
    std::string fullSlash = sjis::lit("／");
    std::string fullHyphen = sjis::lit("－");
    std::string fullStop = sjis::lit("．");
    std::array<std::string, 5> eraNames = {EraName(Era::Meiji), EraName(Era::Taisho), EraName(Era::Showa),
                                           EraName(Era::Heisei), EraName(Era::Reiwa)};
};

const Words& words() {
    static const Words w;
    return w;
}

int eraOfLetter(unsigned char c) {
    // A 0 from fullWidthLetter becomes 0x20 here, which matches no era letter and gives -1.
    switch (c | 0x20) {  // either case
        case 'm':
            return static_cast<int>(Era::Meiji);
        case 't':
            return static_cast<int>(Era::Taisho);
        case 's':
            return static_cast<int>(Era::Showa);
        case 'h':
            return static_cast<int>(Era::Heisei);
        case 'r':
            return static_cast<int>(Era::Reiwa);
        default:
            return -1;
    }
}

// The ASCII letter of the second byte of a full-width letter (82 60..82 79, 82 81..82 9A), or 0.
unsigned char fullWidthLetter(char trail) {
    const auto t = static_cast<unsigned char>(trail);
    if (t >= 0x60 && t <= 0x79) return static_cast<unsigned char>('A' + (t - 0x60));
    if (t >= 0x81 && t <= 0x9A) return static_cast<unsigned char>('a' + (t - 0x81));
    return 0;
}

// A digit at `pos`, half- or full-width (82 4F..82 58): its value and byte length, or -1.
int digitAt(std::string_view s, std::size_t pos, std::size_t& length) {
    const auto b = static_cast<unsigned char>(s[pos]);
    if (b >= '0' && b <= '9') {
        length = 1;
        return b - '0';
    }
    if (b == 0x82 && pos + 1 < s.size()) {
        const auto t = static_cast<unsigned char>(s[pos + 1]);
        if (t >= 0x4F && t <= 0x58) {
            length = 2;
            return t - 0x4F;
        }
    }
    return -1;
}

// Returns false for an unknown character, a number of more than four digits or a thirteenth token.
// A text of nothing but blanks succeeds with count 0, which ParseDate then refuses.
bool tokenize(std::string_view s, std::array<Token, kMaxTokens>& out, std::size_t& count) {
    const Words& w = words();
    count = 0;
    std::size_t i = 0;
    auto push = [&](Token t) {
        if (count == kMaxTokens) return false;
        out[count++] = t;
        return true;
    };
    // Each branch moves i by a whole character, so a comparison never starts at the second byte of
    // a Shift-JIS character, which can have the code of an ASCII letter.
    auto at = [&](const std::string& word) { return s.substr(i).starts_with(word); };
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        if (b == ' ') {
            ++i;
        } else if (at(w.fullSpace)) {
            i += w.fullSpace.size();
        } else if (digitAt(s, i, len) >= 0) {
            int value = 0, digits = 0;
            int d;
            // Half- and full-width digits may mix within one number, but a blank ends it: "20 26"
            // becomes two tokens and fits no year.
            while (i < s.size() && (d = digitAt(s, i, len)) >= 0) {
                if (++digits > 4) return false;
                value = value * 10 + d;
                i += len;
            }
            if (!push({Kind::Number, value, digits})) return false;
        } else if (b == '/' || b == '-' || b == '.') {
            if (!push({Kind::Separator, b})) return false;
            ++i;
        } else if (at(w.fullSlash)) {
            if (!push({Kind::Separator, '/'})) return false;
            i += w.fullSlash.size();
        } else if (at(w.fullHyphen)) {  // also the minus sign: CP932 has one code for both
            if (!push({Kind::Separator, '-'})) return false;
            i += w.fullHyphen.size();
        } else if (at(w.fullStop)) {
            if (!push({Kind::Separator, '.'})) return false;
            i += w.fullStop.size();
        } else if (at(w.nen)) {
            if (!push({Kind::Nen})) return false;
            i += w.nen.size();
        } else if (at(w.tsuki)) {
            if (!push({Kind::Tsuki})) return false;
            i += w.tsuki.size();
        } else if (at(w.nichi)) {
            if (!push({Kind::Nichi})) return false;
            i += w.nichi.size();
        } else if (at(w.gan)) {
            // Counts as the one-digit number 1, so it passes the digit test for era years; its own
            // kind lets ParseDate refuse it when no era precedes it.
            if (!push({Kind::Gan, 1, 1})) return false;
            i += w.gan.size();
        } else if (eraOfLetter(b) >= 0) {
            if (!push({Kind::EraMark, eraOfLetter(b)})) return false;
            ++i;
        } else if (b == 0x82 && i + 1 < s.size() && eraOfLetter(fullWidthLetter(s[i + 1])) >= 0) {
            if (!push({Kind::EraMark, eraOfLetter(fullWidthLetter(s[i + 1]))})) return false;
            i += 2;
        } else {
            bool found = false;
            for (std::size_t e = 0; e < w.eraNames.size() && !found; ++e) {
                if (at(w.eraNames[e])) {
                    if (!push({Kind::EraMark, static_cast<int>(e)})) return false;
                    i += w.eraNames[e].size();
                    found = true;
                }
            }
            if (!found) return false;
        }
    }
    return true;
}

struct EraStart {
    int year, month, day;
};

// The first day of each era, indexed by the value of an EraMark token. The year column is the
// western year of era year 1.
constexpr std::array<EraStart, 5> kEraStarts = {{
    {1868, 1, 25},
    {1912, 7, 30},
    {1926, 12, 25},
    {1989, 1, 8},
    {2019, 5, 1},
}};

std::optional<CalendarDate> validated(int year, int month, int day) {
    // IsValidDate does not limit the year, so year 0 has to be refused here.
    if (year < 1 || !IsValidDate(year, month, day)) return std::nullopt;
    return CalendarDate{year, month, day};
}

}  // namespace

std::optional<CalendarDate> ParseDate(std::string_view text, int currentYear) {
    std::array<Token, kMaxTokens> t{};
    std::size_t n = 0;
    if (!tokenize(text, t, n) || n == 0) return std::nullopt;

    std::size_t i = 0;
    int era = -1;
    if (t[0].kind == Kind::EraMark) {
        era = t[0].value;
        i = 1;
    }
    auto is = [&](std::size_t k, Kind kind) { return k < n && t[k].kind == kind; };
    auto smallNumber = [&](std::size_t k) { return is(k, Kind::Number) && t[k].digits <= 2; };
    // The shapes below ask for an exact number of remaining tokens, so anything left over after a
    // complete date makes the text fail.
    const std::size_t left = n - i;

    int year = 0, month = 0, day = 0;
    bool hasYear = true;
    if (left == 6 && (is(i, Kind::Number) || is(i, Kind::Gan)) && is(i + 1, Kind::Nen) && smallNumber(i + 2) &&
        is(i + 3, Kind::Tsuki) && smallNumber(i + 4) && is(i + 5, Kind::Nichi)) {
        year = t[i].value;
        if (t[i].kind == Kind::Gan && era < 0) return std::nullopt;
        // Without an era the year needs two or four digits, so "812/1/1" is refused. With an era
        // it may have at most two, so R2026/1/1 fails instead of being counted on from 2019.
        if (era < 0 ? t[i].digits != 4 && t[i].digits != 2 : t[i].digits > 2) return std::nullopt;
        month = t[i + 2].value;
        day = t[i + 4].value;
    } else if (left == 5 && (is(i, Kind::Number) || is(i, Kind::Gan)) && is(i + 1, Kind::Separator) &&
               smallNumber(i + 2) && is(i + 3, Kind::Separator) && t[i + 3].value == t[i + 1].value &&
               smallNumber(i + 4)) {
        year = t[i].value;
        if (t[i].kind == Kind::Gan && era < 0) return std::nullopt;
        if (era < 0 ? t[i].digits != 4 && t[i].digits != 2 : t[i].digits > 2) return std::nullopt;
        month = t[i + 2].value;
        day = t[i + 4].value;
    } else if (era < 0 && left == 4 && smallNumber(0) && is(1, Kind::Tsuki) && smallNumber(2) && is(3, Kind::Nichi)) {
        hasYear = false;
        month = t[0].value;
        day = t[2].value;
    } else if (era < 0 && left == 3 && smallNumber(0) && is(1, Kind::Separator) && t[1].value == '/' &&
               smallNumber(2)) {
        hasYear = false;
        month = t[0].value;
        day = t[2].value;
    } else {
        return std::nullopt;
    }

    // With the year supplied by the caller, 2/29 is accepted only when currentYear is a leap year.
    if (!hasYear) return validated(currentYear, month, day);
    if (era < 0) {
        // A two-digit year as the written dates of the "two-digit year" style give it, read the
        // way the system's date parser reads one: 00..29 this century, 30..99 the last.
        const bool twoDigits = t[i].digits == 2;
        if (twoDigits) year += year < 30 ? 2000 : 1900;
        return validated(year, month, day);
    }
    if (year < 1) return std::nullopt;
    const EraStart& start = kEraStarts[static_cast<std::size_t>(era)];
    // The era's first year is year 1, hence the - 1: Reiwa 8 is 2019 + 8 - 1 = 2026.
    const int western = start.year + year - 1;
    const auto date = validated(western, month, day);
    if (!date) return std::nullopt;
    // The year alone cannot decide this: R1/4/30 becomes 2019-04-30, which exists but lies one day
    // before the era's start.
    if (DayNumber(western, month, day) < DayNumber(start.year, start.month, start.day)) return std::nullopt;
    return date;
}

}  // namespace core
