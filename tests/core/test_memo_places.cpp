// New memos find a free place, and memos lie in an order that hides none of them whole.
#include <gtest/gtest.h>

#include <vector>

#include "core/memo_places.h"

namespace {

using core::kNewMemoStep;
using core::StackedWindow;
using core::TwipPoint;
using core::TwipRect;

core::MemoTable tableWithCorners(const std::vector<TwipPoint>& corners) {
    core::MemoTable table;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        table[i].InUse = 1;
        table[i].Left = corners[i].left;
        table[i].Top = corners[i].top;
    }
    return table;
}

TEST(NewMemoCorner, StepsDownAndRightFromTakenPlaces) {
    const TwipRect screen{0, 0, 12000, 9000};  // centre 6000, 4500
    const int s = kNewMemoStep;
    struct Case {
        const char* what;
        std::vector<TwipPoint> others;
        TwipPoint expected;
    };
    const Case cases[] = {
        {"nothing there", {}, {6000, 4500}},
        {"the centre taken", {{6000, 4500}}, {6000 + s, 4500 + s}},
        {"a chain of Continue",
         {{6000, 4500}, {6000 + s, 4500 + s}, {6000 + 2 * s, 4500 + 2 * s}},
         {6000 + 3 * s, 4500 + 3 * s}},
        // A corner dragged a little off the centre still hides the new memo's corner.
        {"nearly the centre", {{6000 + s - 1, 4500 - s + 1}}, {6000 + s, 4500 + s}},
        {"a step away is free", {{6000 + s, 4500}}, {6000, 4500}},
        {"elsewhere on the screen", {{100, 100}, {9000, 1000}}, {6000, 4500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const core::MemoTable table = tableWithCorners(c.others);
        EXPECT_EQ(core::NewMemoCorner(table, -1, screen), c.expected);
    }
}

TEST(NewMemoCorner, TheMemoItselfAndFreeSlotsTakeNoPlace) {
    const TwipRect screen{0, 0, 12000, 9000};
    core::MemoTable table = tableWithCorners({{6000, 4500}, {6000, 4500}});
    EXPECT_EQ(core::NewMemoCorner(table, 1, screen).left, 6000 + kNewMemoStep);
    table[0].InUse = 0;
    EXPECT_EQ(core::NewMemoCorner(table, 1, screen).left, 6000);
}

TEST(NewMemoCorner, StaysWithinTheScreenOfTheBar) {
    // A second monitor to the right, 3000 twips high: five steps fit down to its bottom edge.
    const TwipRect screen{20000, 1000, 6000, 3000};  // centre 23000, 2500
    std::vector<TwipPoint> taken;
    for (TwipPoint p{23000, 2500}; p.top <= screen.bottom() - kNewMemoStep;
         p.left += kNewMemoStep, p.top += kNewMemoStep)
        taken.push_back(p);
    core::MemoTable table = tableWithCorners(taken);
    // The diagonal is full down to the bottom edge: the top left corner of the screen is next.
    EXPECT_EQ(core::NewMemoCorner(table, -1, screen), (TwipPoint{20000, 1000}));
    // With every place taken the centre is the answer, never a place off the screen.
    for (TwipPoint p{20000, 1000}; p.top < 2500; p.left += kNewMemoStep, p.top += kNewMemoStep) taken.push_back(p);
    ASSERT_LE(taken.size(), static_cast<std::size_t>(core::kMemoSlots));
    table = tableWithCorners(taken);
    EXPECT_EQ(core::NewMemoCorner(table, -1, screen), (TwipPoint{23000, 2500}));
}

TEST(StackingOrder, AMemoCoveredWholeLiesAboveTheOneThatCoversIt) {
    struct Case {
        const char* what;
        std::vector<StackedWindow> now;  // bottom first
        std::vector<int> expected;
    };
    const TwipRect big{0, 0, 3000, 2000}, small{500, 500, 1000, 600}, apart{5000, 0, 1000, 1000},
        overlapping{2500, 1500, 2000, 2000};
    const Case cases[] = {
        {"nothing covered keeps its order", {{0, small}, {1, apart}, {2, overlapping}}, {0, 1, 2}},
        {"the small one under the big one", {{0, small}, {1, big}}, {1, 0}},
        {"already above", {{1, big}, {0, small}}, {1, 0}},
        {"the same place: the later one above", {{3, big}, {7, big}}, {3, 7}},
        // Only what must move moves: the memo apart keeps its place between the two.
        {"others keep their places", {{0, small}, {4, apart}, {1, big}, {2, overlapping}}, {4, 1, 0, 2}},
        {"nested three deep", {{0, TwipRect{700, 700, 100, 100}}, {1, small}, {2, big}}, {2, 1, 0}},
        {"partly covered stays below", {{2, overlapping}, {1, big}}, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(core::StackingOrder(c.now), c.expected);
    }
}

}  // namespace
