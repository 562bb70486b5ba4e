// Lining the memos up in a column (the bar menu's arrange commands).
#pragma once

#include <functional>

#include "core/memo_record.h"
#include "core/screen_metrics.h"

namespace core {

// Selection sort of the whole table by Top: free records (Top 2147483647) go last, equal tops
// keep the lower index first.
void SortByTop(MemoTable& table, int highestIndex);

struct WindowSize {
    int width = 0;   // twips
    int height = 0;  // twips
};

constexpr int kArrangeGap = 150;  // twips between two memos of a column, and between two columns

// The lowest index in use and not fixed, or -1.
int ArrangeAnchor(const MemoTable& table, int highestIndex);

// Places every movable memo after the anchor below its predecessor, left-aligned (rightAligned
// false) or with the right edges in line with the anchor's. A memo that would end below
// `screen` starts a new column beside the others from the anchor's top, so that no two memos
// of the arrangement overlap: to the right (left-aligned), or to the left (right-aligned, its
// memos then lined up on their right edges); where the screen ends on that side, on the other.
// `windowSize(i)` is the size of memo window i. Returns false when there is no movable memo (nothing changes then).
bool ArrangeColumn(MemoTable& table, int highestIndex, bool rightAligned,
                   const std::function<WindowSize(int)>& windowSize, const TwipRect& screen);

}  // namespace core
