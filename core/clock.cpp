/*
 * Computes the weekday of a date by integer arithmetic alone: 1970-01-01 gives 5, a Thursday.
 */
#include "core/clock.h"

namespace core {

int weekdayOf(int year, int month, int day) {
    // Sakamoto's method: 0 = Sunday.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, so that the leap day comes last.
    if (month < 3) year -= 1;
    int w = (year + year / 4 - year / 100 + year / 400 + offsets[(month - 1) % 12] + day) % 7;
    if (w < 0) w += 7;
    return w + 1;
}

}  // namespace core
