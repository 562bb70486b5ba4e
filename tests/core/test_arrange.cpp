#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/arrange.h"

namespace {

using core::MemoTable;
using core::WindowSize;

struct Memo {
    int left, top, width, height;
    bool fixed = false;
};

// A table with the given memos at indexes 0.. and the sizes their windows would have.
struct Fixture {
    MemoTable table;
    std::map<int, WindowSize> sizes;  // by text tag, since records move during the sort

    explicit Fixture(const std::vector<Memo>& memos) {
        for (std::size_t i = 0; i < memos.size(); ++i) {
            auto& r = table[i];
            r.InUse = 1;
            r.Left = memos[i].left;
            r.Top = memos[i].top;
            r.Fixed = memos[i].fixed ? '1' : ' ';
            r.setText(std::to_string(i));
            sizes[static_cast<int>(i)] = {memos[i].width, memos[i].height};
        }
    }
    int tagAt(int i) const { return std::stoi(std::string(table[static_cast<std::size_t>(i)].textField())); }
    std::function<WindowSize(int)> sizeOf() const {
        return [this](int i) { return sizes.at(tagAt(i)); };
    }
    bool arrange(bool right, int screenBottom = 100000, int screenLeft = 0, int screenRight = 100000) {
        core::SortByTop(table, 29);
        return core::ArrangeColumn(table, 29, right, sizeOf(), {screenLeft, 0, screenRight - screenLeft, screenBottom});
    }
};

TEST(SortByTop, OrdersByTopWithFreeSlotsLastAndTiesStable) {
    Fixture f({{0, 3000, 1, 1}, {0, 100, 1, 1}, {0, 1500, 1, 1}, {0, 1500, 1, 1}});
    core::ClearRecords(f.table, 1, 1);  // a free slot in the middle
    f.table[5] = f.table[0];            // a memo after free slots
    f.table[5].Top = 50;
    f.table[5].setText("5");
    core::SortByTop(f.table, 29);
    EXPECT_EQ(f.tagAt(0), 5);
    EXPECT_EQ(f.tagAt(1), 2);  // equal tops 1500: the lower index first
    EXPECT_EQ(f.tagAt(2), 3);
    EXPECT_EQ(f.tagAt(3), 0);
    for (int i = 4; i < 30; ++i) EXPECT_EQ(f.table[static_cast<std::size_t>(i)].InUse, 0) << i;
}

TEST(SortByTop, TheLastSlotTakesPartToo) {
    Fixture f({{0, 500, 1, 1}});
    f.table[29] = f.table[0];
    f.table[29].Top = 10;
    f.table[29].setText("29");
    core::SortByTop(f.table, 29);
    EXPECT_EQ(f.tagAt(0), 29);
    EXPECT_EQ(f.tagAt(1), 0);
}

TEST(ArrangeColumn, LeftAlignedColumnFollowsTheOldTops) {
    Fixture f({{700, 100, 1000, 400}, {900, 3000, 800, 300}, {50, 1500, 1200, 500}});
    ASSERT_TRUE(f.arrange(false));
    // Order after the sort: tops 100, 1500, 3000.
    EXPECT_EQ(f.tagAt(0), 0);
    EXPECT_EQ(f.tagAt(1), 2);
    EXPECT_EQ(f.tagAt(2), 1);
    EXPECT_EQ(f.table[0].Top, 100);
    EXPECT_EQ(f.table[1].Top, 100 + 400 + 150);
    EXPECT_EQ(f.table[2].Top, 650 + 500 + 150);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(f.table[static_cast<std::size_t>(i)].Left, 700) << i;
}

TEST(ArrangeColumn, RightAlignedLinesUpTheRightEdges) {
    Fixture f({{5000, 100, 1600, 300}, {0, 200, 2000, 300}, {0, 300, 1200, 300}});
    ASSERT_TRUE(f.arrange(true));
    EXPECT_EQ(f.table[1].Left, 4600);
    EXPECT_EQ(f.table[2].Left, 5400);
}

TEST(ArrangeColumn, MemosThatDoNotFitGoOnInTheNextColumn) {
    struct Place {
        int left, top;
    };
    struct Case {
        const char* what;
        bool right;
        int screenBottom;
        std::vector<Memo> memos;
        std::vector<Place> expected;  // in the sorted order
        int screenLeft = 0, screenRight = 100000;
    };
    const Case cases[] = {
        // 100+500+150+600 = 1350 fits a bottom of 2000; the third would end at 2300: it starts
        // the next column at the anchor's top, 1000 (widest) + 150 to the right; the fourth follows
        // it down.
        {"left",
         false,
         2000,
         {{1000, 100, 1000, 500}, {0, 900, 800, 600}, {0, 1800, 1000, 800}, {0, 1900, 1000, 100}},
         {{1000, 100}, {1000, 750}, {2150, 100}, {2150, 1050}}},
        // Right-aligned: the next column lies to the left, its right edge 150 left of the widest.
        {"right",
         true,
         2000,
         {{5000, 100, 1000, 500}, {0, 900, 1200, 600}, {0, 1800, 1000, 800}, {0, 1900, 500, 100}},
         {{5000, 100}, {4800, 750}, {3650, 100}, {4150, 1050}}},
        // Onto a shorter monitor: both memos below its bottom used to keep their tops and were
        // pulled onto one spot. A memo taller than the column gets a column of its own.
        {"shorter monitor",
         false,
         1000,
         {{0, 0, 600, 400}, {0, 5000, 600, 400}, {0, 6000, 600, 400}, {0, 7000, 700, 1500}, {0, 8000, 600, 300}},
         {{0, 0}, {0, 550}, {750, 0}, {1500, 0}, {2350, 0}}},
        // Where the screen ends on the side the columns grow to, they go on on the other side,
        // lined up on the edge that faces the others.
        {"right-aligned at the left edge of the screen",
         true,
         1000,
         {{100, 0, 1000, 400}, {0, 5000, 800, 400}, {0, 6000, 800, 400}},
         {{100, 0}, {300, 550}, {1250, 0}}},
        {"left-aligned at the right edge of the screen",
         false,
         1000,
         {{2000, 0, 900, 400}, {0, 5000, 900, 400}, {0, 6000, 900, 400}},
         {{2000, 0}, {2000, 550}, {950, 0}},
         0,
         3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f(c.memos);
        ASSERT_TRUE(f.arrange(c.right, c.screenBottom, c.screenLeft, c.screenRight));
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(f.table[i].Left, c.expected[i].left);
            EXPECT_EQ(f.table[i].Top, c.expected[i].top);
        }
        // However the columns fall, no two memos overlap.
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            for (std::size_t j = i + 1; j < c.expected.size(); ++j) {
                const WindowSize si = f.sizes.at(f.tagAt(static_cast<int>(i)));
                const WindowSize sj = f.sizes.at(f.tagAt(static_cast<int>(j)));
                const auto& ri = f.table[i];
                const auto& rj = f.table[j];
                const bool apart = ri.Left + si.width <= rj.Left || rj.Left + sj.width <= ri.Left ||
                                   ri.Top + si.height <= rj.Top || rj.Top + sj.height <= ri.Top;
                EXPECT_TRUE(apart) << i << " and " << j;
            }
    }
}

TEST(ArrangeColumn, FixedMemosAndTheAnchorStayWhereTheyAre) {
    Fixture f({{10, 100, 500, 200, true}, {20, 300, 500, 200}, {30, 400, 500, 200, true}, {40, 900, 500, 200}});
    ASSERT_TRUE(f.arrange(false));
    EXPECT_EQ(f.table[0].Left, 10);  // fixed, before the anchor
    EXPECT_EQ(f.table[0].Top, 100);
    EXPECT_EQ(f.table[1].Top, 300);  // the anchor
    EXPECT_EQ(f.table[2].Top, 400);  // fixed: passed over
    EXPECT_EQ(f.table[2].Left, 30);
    EXPECT_EQ(f.table[3].Top, 300 + 200 + 150);
    EXPECT_EQ(f.table[3].Left, 20);
}

TEST(ArrangeColumn, NothingMovableChangesNothingButTheOrder) {
    Fixture f({{10, 900, 500, 200, true}, {20, 100, 500, 200, true}});
    EXPECT_FALSE(f.arrange(false));
    EXPECT_EQ(f.tagAt(0), 1);
    EXPECT_EQ(f.table[0].Top, 100);
    EXPECT_EQ(f.table[1].Top, 900);
    MemoTable empty;
    EXPECT_FALSE(core::ArrangeColumn(
        empty, 29, false, [](int) { return WindowSize{}; }, core::TwipRect{0, 0, 1000, 1000}));
}

}  // namespace
