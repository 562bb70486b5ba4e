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

bool ArrangeColumn(MemoTable& table, int highestIndex, bool rightAligned,
                   const std::function<WindowSize(int)>& windowSize, const TwipRect& screen) {
    int anchor = ArrangeAnchor(table, highestIndex);
    if (anchor < 0) return false;
    int last = std::min(highestIndex, kMemoSlots - 1);
    const MemoRecord& a = table[static_cast<std::size_t>(anchor)];
    const WindowSize anchorSize = windowSize(anchor);
    // 64-bit sums: a damaged record may hold positions near the ends of the 32-bit range.
    const long long columnTop = a.Top;
    // The column being filled: the edge its memos line up on (the left edge, or the right edge
    // when right-aligned) and how far it reaches on both sides; then the span of all columns.
    bool alignRight = rightAligned;
    long long edge = rightAligned ? static_cast<long long>(a.Left) + anchorSize.width : a.Left;
    long long spanLeft = a.Left, spanRight = static_cast<long long>(a.Left) + anchorSize.width;
    long long nextTop = columnTop + anchorSize.height + kArrangeGap;
    for (int i = anchor + 1; i <= last; ++i) {
        MemoRecord& r = table[static_cast<std::size_t>(i)];
        if (!movable(r)) continue;
        const WindowSize size = windowSize(i);
        // A memo that would end below the screen starts the next column beside the others, from
        // the anchor's top. (Left at its own height it would be pulled back onto the screen by
        // keep-on-screen, onto the same spot as the next one that does not fit.) The columns go
        // on to the right of the column (to the left when right-aligned); where the screen ends
        // on that side they go on on the other side. A memo taller than a whole column gets a
        // column of its own.
        if (nextTop + size.height > screen.bottom()) {
            const bool rightFits = spanRight + kArrangeGap + size.width <= screen.right();
            const bool leftFits = spanLeft - kArrangeGap - size.width >= screen.left;
            const bool toTheLeft = rightAligned ? (leftFits || !rightFits) : (!rightFits && leftFits);
            alignRight = toTheLeft;
            edge = toTheLeft ? spanLeft - kArrangeGap : spanRight + kArrangeGap;
            nextTop = columnTop;
        }
        const long long left = alignRight ? edge - size.width : edge;
        r.Left = static_cast<std::int32_t>(std::clamp<long long>(left, INT32_MIN, INT32_MAX));
        r.Top = static_cast<std::int32_t>(std::clamp<long long>(nextTop, INT32_MIN, INT32_MAX));
        spanLeft = std::min(spanLeft, left);
        spanRight = std::max(spanRight, left + size.width);
        nextTop += size.height + kArrangeGap;
    }
    return true;
}

}  // namespace core
