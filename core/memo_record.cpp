/*
 * Fills, frees and searches slots of the memo table, keeping every index inside it.
 */
#include "core/memo_record.h"

#include <algorithm>

namespace core {

void MemoRecord::setText(std::string_view sjisText) {
    // Blanks first, so a shorter text leaves no tail of the previous one.
    Text.fill(' ');
    std::copy_n(sjisText.data(), std::min(sjisText.size(), Text.size()), Text.begin());
}

void ClearRecords(MemoTable& table, int first, int last) {
    first = std::max(first, 0);
    last = std::min(last, kMemoSlots - 1);
    for (int i = first; i <= last; ++i) table[static_cast<std::size_t>(i)] = MemoRecord{};
}

int FindFreeSlot(const MemoTable& table, int highestIndex) {
    // A negative bound skips the loop and gives -1.
    highestIndex = std::min(highestIndex, kMemoSlots - 1);
    for (int i = 0; i <= highestIndex; ++i)
        if (table[static_cast<std::size_t>(i)].InUse == 0) return i;
    return -1;
}

}  // namespace core
