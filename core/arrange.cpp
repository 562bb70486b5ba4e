/*
 * Sorts memo records by their top edge and lines the movable ones up in a column, changing the
 * table in place. Sorting and placing are separate steps: ArrangeColumn takes the records in index
 * order and does not sort them itself. SortByTop moves whole records between slots, so an index
 * taken before it may name another memo afterwards.
 */
#include "core/arrange.h"

#include <algorithm>
#include <utility>

namespace core {

void SortByTop(MemoTable& table, int highestIndex) {
    // Caps the index at the last slot; a negative highestIndex leaves the loops with nothing to
    // do.
    int last = std::min(highestIndex, kMemoSlots - 1);
    for (int i = 0; i < last; ++i) {
        std::int32_t key = table[static_cast<std::size_t>(i)].Top;
        // 0 means that no smaller Top was found: j starts at i + 1, so a real find is at least 1.
        int k = 0;
        for (int j = i + 1; j <= last; ++j) {
            if (table[static_cast<std::size_t>(j)].Top < key) {
                key = table[static_cast<std::size_t>(j)].Top;
                k = j;
            }
        }
        if (k > 0) std::swap(table[static_cast<std::size_t>(i)], table[static_cast<std::size_t>(k)]);
    }
}

namespace {
bool movable(const MemoRecord& r) { return r.inUse() && !r.isFixed(); }
}  // namespace

int ArrangeAnchor(const MemoTable& table, int highestIndex) {
    int last = std::min(highestIndex, kMemoSlots - 1);
    for (int i = 0; i <= last; ++i)
        if (movable(table[static_cast<std::size_t>(i)])) return i;
    return -1;
}

// Each memo is placed from the one before it, so the result depends on index order. With the
// anchor at Top 1000 and 2000 high, the next memo goes to 1000 + 2000 + 150 = 3150.
bool ArrangeColumn(MemoTable& table, int highestIndex, bool rightAligned,
                   const std::function<WindowSize(int)>& windowSize, int screenBottom) {
    int anchor = ArrangeAnchor(table, highestIndex);
    if (anchor < 0) return false;
    int last = std::min(highestIndex, kMemoSlots - 1);
    const MemoRecord& a = table[static_cast<std::size_t>(anchor)];
    const WindowSize anchorSize = windowSize(anchor);
    int previous = anchor;
    for (int i = anchor + 1; i <= last; ++i) {
        MemoRecord& r = table[static_cast<std::size_t>(i)];
        if (!movable(r)) continue;
        const WindowSize size = windowSize(i);
        // 64-bit sums: a damaged record may hold positions near the ends of the 32-bit range.
        long long y = static_cast<long long>(table[static_cast<std::size_t>(previous)].Top) +
                      windowSize(previous).height + kArrangeGap;
        // Equal right edges need the difference in widths taken off: an anchor at Left 5000, 3000
        // wide, puts a memo 2000 wide at 6000, and both end at 8000.
        long long left = rightAligned ? static_cast<long long>(a.Left) - (size.width - anchorSize.width) : a.Left;
        if (y + size.height <= screenBottom) {
            r.Top = static_cast<std::int32_t>(y);
        } else {
            left += rightAligned ? -kArrangeSideStep : kArrangeSideStep;
        }
        r.Left = static_cast<std::int32_t>(std::clamp<long long>(left, INT32_MIN, INT32_MAX));
        // A memo that stepped sideways becomes the predecessor too, so the next one is measured
        // from the top it kept.
        previous = i;
    }
    return true;
}

}  // namespace core
