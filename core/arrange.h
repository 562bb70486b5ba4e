// Lining the memos up in a column (the bar menu's arrange commands).
#pragma once

#include <functional>

#include "core/memo_record.h"

namespace core {

// Selection sort of the whole table by Top: free records (Top 2147483647) go last, equal tops
// keep the lower index first.
void SortByTop(MemoTable& table, int highestIndex);

struct WindowSize {
    int width = 0;   // twips
    int height = 0;  // twips
};

constexpr int kArrangeGap = 150;       // twips between two memos of a column
constexpr int kArrangeSideStep = 500;  // twips sideways for a memo that does not fit below

// The lowest index in use and not fixed, or -1.
int ArrangeAnchor(const MemoTable& table, int highestIndex);

// Places every movable memo after the anchor below its predecessor, left-aligned (rightAligned
// false) or with the right edges in line with the anchor's. A memo that would end below
// `screenBottom` keeps its top and steps sideways instead. `windowSize(i)` is the size of memo
// window i. Returns false when there is no movable memo (nothing changes then).
bool ArrangeColumn(MemoTable& table, int highestIndex, bool rightAligned,
                   const std::function<WindowSize(int)>& windowSize, int screenBottom);

}  // namespace core
