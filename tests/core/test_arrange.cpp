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
    bool arrange(bool right, int screenBottom = 100000) {
        core::SortByTop(table, 29);
        return core::ArrangeColumn(table, 29, right, sizeOf(), screenBottom);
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

TEST(ArrangeColumn, AMemoThatWouldLeaveTheScreenStepsSideways) {
    struct Case {
        bool right;
        int expectedLeft;
    };
    for (const Case c : {Case{false, 1500}, Case{true, 500}}) {
        // Screen bottom 2000: the second memo would end at 100+500+150+600 = 1350 (fits),
        // the third at 1350+150+800 = 2300 (does not fit): keeps its top 1800, steps 500.
        Fixture f({{1000, 100, 1000, 500}, {0, 900, 1000, 600}, {0, 1800, 1000, 800}, {0, 1900, 1000, 100}});
        ASSERT_TRUE(f.arrange(c.right, 2000));
        EXPECT_EQ(f.table[1].Top, 750);
        EXPECT_EQ(f.table[1].Left, 1000);
        EXPECT_EQ(f.table[2].Top, 1800);
        EXPECT_EQ(f.table[2].Left, c.expectedLeft);
        // The next memo is placed below the one that stepped aside: 1800+800+150 = 2750 > 2000,
        // so it steps aside as well and keeps its own top.
        EXPECT_EQ(f.table[3].Top, 1900);
        EXPECT_EQ(f.table[3].Left, c.expectedLeft);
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
        empty, 29, false, [](int) { return WindowSize{}; }, 1000));
}

}  // namespace
