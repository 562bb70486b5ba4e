#include "core/memo_places.h"

#include <cstdlib>

namespace core {
namespace {

bool taken(const MemoTable& memos, int self, TwipPoint place) {
    for (int i = 0; i < kMemoSlots; ++i) {
        const MemoRecord& r = memos[static_cast<std::size_t>(i)];
        if (i == self || !r.inUse()) continue;
        if (std::llabs(static_cast<long long>(r.Left) - place.left) < kNewMemoStep &&
            std::llabs(static_cast<long long>(r.Top) - place.top) < kNewMemoStep)
            return true;
    }
    return false;
}

bool covers(const TwipRect& outer, const TwipRect& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

}  // namespace

TwipPoint NewMemoCorner(const MemoTable& memos, int self, const TwipRect& screen) {
    const TwipPoint centre{screen.left + screen.width / 2, screen.top + screen.height / 2};
    // A corner so close to the screen's edge leaves no room to see the memo.
    const int lastLeft = screen.right() - kNewMemoStep, lastTop = screen.bottom() - kNewMemoStep;
    for (TwipPoint p = centre; p.left <= lastLeft && p.top <= lastTop; p.left += kNewMemoStep, p.top += kNewMemoStep)
        if (!taken(memos, self, p)) return p;
    for (TwipPoint p{screen.left, screen.top}; p.left < centre.left && p.top < centre.top;
         p.left += kNewMemoStep, p.top += kNewMemoStep)
        if (!taken(memos, self, p)) return p;
    return centre;
}

std::vector<int> StackingOrder(std::span<const StackedWindow> windows) {
    const std::size_t n = windows.size();
    // below(a, b): a must lie below b, since b would be hidden whole under a.
    auto below = [&](std::size_t a, std::size_t b) {
        const TwipRect& ra = windows[a].rect;
        const TwipRect& rb = windows[b].rect;
        if (!covers(ra, rb)) return false;
        return !covers(rb, ra) || a < b;  // the same place: the later one above
    };
    // Of the windows whose every required lower one is placed, the lowest in today's order goes
    // next. Covering is a partial order, so this always finds one.
    std::vector<bool> placed(n, false);
    std::vector<int> order;
    order.reserve(n);
    while (order.size() < n) {
        for (std::size_t b = 0; b < n; ++b) {
            if (placed[b]) continue;
            bool ready = true;
            for (std::size_t a = 0; a < n && ready; ++a)
                if (!placed[a] && a != b && below(a, b)) ready = false;
            if (!ready) continue;
            placed[b] = true;
            order.push_back(windows[b].index);
            break;
        }
    }
    return order;
}

}  // namespace core
