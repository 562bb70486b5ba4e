/*
 * Takes the memo table through a slot's life: filled, cleared over a range, then found again by
 * lowest free index. One record builder fills the slots, and whole records are compared, so a
 * stray change to a neighbour fails too. The last test covers the 200-character text field alone.
 */
#include <gtest/gtest.h>

#include "core/memo_record.h"

namespace {

using core::MemoRecord;
using core::MemoTable;

MemoRecord used(int top) {
    MemoRecord r;
    r.InUse = 1;
    r.FontSize = 12;
    r.Left = 100;
    r.Top = top;
    r.Fixed = '1';
    r.setText("memo");
    return r;
}

TEST(ClearRecords, GivesFreeValuesToTheRangeOnly) {
    MemoTable t;
    // Filling every slot first lets a clear that strays past 3 to 4 show in neighbours 2 and 5.
    for (auto& r : t) r = used(5);
    core::ClearRecords(t, 3, 4);
    for (int i : {3, 4}) {
        const auto& r = t[static_cast<std::size_t>(i)];
        EXPECT_EQ(r.InUse, 0);
        EXPECT_EQ(r.Left, 2147483647);
        EXPECT_EQ(r.Top, 2147483647);
        EXPECT_EQ(r.Fixed, ' ');
        EXPECT_EQ(r.textField(), std::string(200, ' '));
        EXPECT_EQ(std::string(r.Reserved.begin(), r.Reserved.end()), std::string(31, ' '));
    }
    EXPECT_EQ(t[2], used(5));
    EXPECT_EQ(t[5], used(5));
    core::ClearRecords(t, 7, 6);  // first > last: nothing
    EXPECT_EQ(t[6], used(5));
}

TEST(FreeSlot, LowestFreeIndexIsReusedAndDamagedSlotsPassedOver) {
    MemoTable t;
    for (int i = 0; i < 5; ++i) t[static_cast<std::size_t>(i)] = used(i);
    EXPECT_EQ(core::FindFreeSlot(t, 29), 5);
    core::ClearRecords(t, 3, 3);
    EXPECT_EQ(core::FindFreeSlot(t, 29), 3);
    t[3].InUse = 2;  // damaged: neither free nor in use
    EXPECT_EQ(core::FindFreeSlot(t, 29), 5);
    for (auto& r : t) r = used(1);
    EXPECT_EQ(core::FindFreeSlot(t, 29), -1);
}

TEST(MemoText, PadsAndCuts) {
    MemoRecord r;
    r.setText("ab");
    EXPECT_EQ(r.textField(), "ab" + std::string(198, ' '));
    std::string full(200, 'z');
    r.setText(full);
    EXPECT_EQ(r.textField(), full);
    // 208 characters go in, and the last 8 are dropped.
    r.setText(full + "overflow");
    EXPECT_EQ(r.textField(), full);
}

}  // namespace
