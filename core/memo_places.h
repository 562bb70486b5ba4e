// Where a new memo goes and which memo lies above which, so that no memo is hidden whole by
// another.
#pragma once

#include <span>
#include <vector>

#include "core/memo_record.h"
#include "core/screen_metrics.h"

namespace core {

// How far a new memo moves down and right from a place that is taken.
constexpr int kNewMemoStep = 300;  // twips

struct TwipPoint {
    int left = 0, top = 0;
    friend bool operator==(const TwipPoint&, const TwipPoint&) = default;
};

// The corner of a new memo on `screen` (the screen of the control bar): its centre, or, where
// the corner of another memo in use (any but `self`) lies less than a step away, a step down and
// right until the place is free. Places run along the diagonal from the centre to the bottom
// right corner, then from the top left corner to the centre; when every one is taken the memo
// goes to the centre.
TwipPoint NewMemoCorner(const MemoTable& memos, int self, const TwipRect& screen);

struct StackedWindow {
    int index;  // the memo's index
    TwipRect rect;
};

// The order of the memo windows from the bottom to the top: `windows` come in the order they
// lie now (bottom first), and keep it, except that a window another covers completely goes
// above that one (smaller above larger; of two with the same place, the later one above).
std::vector<int> StackingOrder(std::span<const StackedWindow> windows);

}  // namespace core
