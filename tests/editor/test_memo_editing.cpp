// Opening the editor for new and existing memos against a scripted editor: free slots, the
// table-full message, "Continue", Cancel, the refresh afterwards and the record OK stores.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "core/record_codec.h"
#include "editor/memo_editing.h"
#include "sjis/sjis.h"
#include "tests/support/fixed_program.h"
#include "tests/support/memo_files.h"

namespace {

using core::EditorMode;
using core::EditorResult;

// An editor that records what it was prepared with and leaves the way the test says.
class ScriptedEditor final : public editor::EditorWindows {
public:
    explicit ScriptedEditor(core::Program& program) : program_(program) {}

    enum class Leave { Cancel, Ok, Continue };
    // A snapshot of the shared state at the moment the editor opens. It has to be copied then,
    // because the flow changes these values afterwards; dialogOpen, for example, is back at 0 when
    // a test gets to look.
    struct Opening {
        editor::EditorPreparation preparation;
        int slot;
        EditorMode mode;
        std::int16_t dialogOpen;
    };

    // Stands in for the modal window: when it returns, the editor counts as closed. It takes the
    // next step of the script, or Cancel when none is left, so a flow that keeps opening editors
    // comes to an end.
    void showEditor(const editor::EditorPreparation& p) override {
        openings.push_back({p, program_.shared.currentMemo, program_.shared.editorMode, program_.shared.dialogOpen});
        const Leave how = script.empty() ? Leave::Cancel : script.front();
        if (!script.empty()) script.erase(script.begin());
        // Cancel leaves before the store, so the record and the change flag stay as they were.
        if (how == Leave::Cancel) return;
        // Continue is reported through the shared result, which the caller reads after this
        // function returns. Ok sets nothing here.
        if (how == Leave::Continue) program_.shared.editorResult = EditorResult::Continue;
        editor::StoreEditedMemo(program_, edited, barScreen);
    }
    void refreshMemo(int index) override { refreshed.push_back(index); }
    // Plays the part of the memo windows on the screen. With windowIndex at -1 no slot matches,
    // and the caller has to fall back on the stored record.
    std::optional<editor::MemoLook> memoLook(int index) const override {
        if (index == windowIndex) return windowLook;
        return std::nullopt;
    }

    std::vector<Leave> script;
    editor::EditedMemo edited;
    core::TwipRect barScreen{0, 0, 12000, 9000};
    int windowIndex = -1;
    editor::MemoLook windowLook;

    std::vector<Opening> openings;
    std::vector<int> refreshed;

private:
    core::Program& program_;
};

// Compares records in their encoded form, so that a difference in any stored byte shows up,
// including the padding of the text. The buffer starts zeroed, which keeps the comparison well
// defined.
std::array<char, core::kRecordBytes> bytesOf(const core::MemoRecord& r) {
    std::array<char, core::kRecordBytes> b{};
    core::EncodeRecord(r, b);
    return b;
}

struct EditorFlow : ::testing::Test {
    // This has to stay the first member: the editor and the reference below are initialised from
    // it, and members are built in the order they are declared.
    fusen_test::FixedProgram f;
    ScriptedEditor ed{f.program};
    core::Program& program = f.program;
};

TEST_F(EditorFlow, ANewMemoIsPreparedWithTheDefaultsInTheLowestFreeSlot) {
    // Slots 0 and 2 are taken, so the gap at 1 must be used before the slots behind them.
    program.memo(0) = fusen_test::memo(0, 0, "a");
    program.memo(2) = fusen_test::memo(0, 0, "c");
    program.settings.Default.FontSize = 14;
    program.settings.Default.FontBold = -1;
    program.settings.DefColor.Back[1] = "255 255 128";
    program.settings.DefColor.Fore[1] = "000 000 255";

    editor::EditNewMemo(program, ed);  // left with Cancel
    ASSERT_EQ(ed.openings.size(), 1u);
    const auto& o = ed.openings[0];
    EXPECT_EQ(o.slot, 1);
    EXPECT_EQ(o.mode, EditorMode::New);
    EXPECT_EQ(o.dialogOpen, 1);
    // The look comes from the defaults and from palette entry 1. The -1 turns into true, "255 255
    // 128" into 0x80FFFF and "000 000 255" into 0xFF0000, with blue in the high byte.
    EXPECT_EQ(o.preparation.look, (editor::MemoLook{14, true, false, 0x80FFFF, 0xFF0000}));
    EXPECT_EQ(o.preparation.text, "");
    EXPECT_FALSE(o.preparation.okEnabled);
    EXPECT_TRUE(o.preparation.continueVisible);
    // The flag is 1 while the editor is up and must be back at 0 however it was left.
    EXPECT_EQ(program.shared.dialogOpen, 0);
    // Cancel stores nothing: the slot stays free, and its refresh opens no window.
    EXPECT_EQ(program.memo(1), core::MemoRecord{});
    EXPECT_EQ(program.shared.dataChanged, 0);
    EXPECT_EQ(ed.refreshed, std::vector<int>{1});
}

TEST_F(EditorFlow, OkStoresTheWholeRecordOfANewMemo) {
    ed.script = {ScriptedEditor::Leave::Ok};
    // The size is still a fraction here. Rounding to the even neighbour when it is stored makes
    // 13.5 into 14.
    ed.edited = {13.5, true, false, 0x80FFFF, 0x000080, sjis::lit("牛乳\r\nパン")};
    ed.barScreen = {0, 0, 15360, 11520};
    editor::EditNewMemo(program, ed);

    core::MemoRecord want;
    want.InUse = 1;
    want.FontSize = 14;
    want.FontBold = -1;
    want.FontItalic = 0;
    // The position is the middle of the bar's screen: 15360 / 2 = 7680 and 11520 / 2 = 5760. It is
    // the memo's top left corner that goes there.
    want.Left = 7680;
    want.Top = 5760;
    want.BackColor = 0x80FFFF;
    want.ForeColor = 0x000080;
    want.setText(sjis::lit("牛乳\r\nパン"));
    EXPECT_EQ(bytesOf(program.memo(0)), bytesOf(want));
    EXPECT_EQ(program.shared.dataChanged, 1);
    EXPECT_EQ(program.shared.editorResult, EditorResult::Ok);
    EXPECT_EQ(ed.refreshed, std::vector<int>{0});
    EXPECT_EQ(ed.openings.size(), 1u);
}

// With several screens the new memo appears on the one that holds the control bar.
TEST_F(EditorFlow, ANewMemoGoesToTheCentreOfTheBarsScreen) {
    ed.script = {ScriptedEditor::Leave::Ok};
    ed.edited.text = "x";
    // The rectangle is left, top, width, height, and a screen above the main one has a negative
    // top. The centre needs both the origin and half the size: 19200 + 9600 = 28800 and -1500 +
    // 5400 = 3900.
    ed.barScreen = {19200, -1500, 19200, 10800};
    editor::EditNewMemo(program, ed);
    EXPECT_EQ(program.memo(0).Left, 19200 + 9600);
    EXPECT_EQ(program.memo(0).Top, -1500 + 5400);
}

TEST_F(EditorFlow, ContinueBeginsTheNextMemoAtOnce) {
    program.memo(1) = fusen_test::memo(0, 0, "taken");
    using L = ScriptedEditor::Leave;
    // Two Continues and an Ok make three openings. The search for a free slot runs again each
    // time, so it steps over the taken slot 1 and uses 0, 2 and 3.
    ed.script = {L::Continue, L::Continue, L::Ok};
    ed.edited.text = "x";
    editor::EditNewMemo(program, ed);
    ASSERT_EQ(ed.openings.size(), 3u);
    EXPECT_EQ(ed.openings[0].slot, 0);
    EXPECT_EQ(ed.openings[1].slot, 2);
    EXPECT_EQ(ed.openings[2].slot, 3);
    EXPECT_EQ(ed.refreshed, (std::vector<int>{0, 2, 3}));
    for (int i : {0, 2, 3}) EXPECT_TRUE(program.memo(i).inUse()) << i;
    // Ok ends the chain, so no further slot may have been filled.
    EXPECT_FALSE(program.memo(4).inUse());
}

TEST_F(EditorFlow, ContinueOnTheLastFreeSlotStoresItThenReportsTheFullTable) {
    // Slot 17 is left as the single gap, so the first opening succeeds and the search that follows
    // Continue finds nothing.
    for (int i = 0; i < core::kMemoSlots; ++i)
        if (i != 17) program.memo(i) = fusen_test::memo(0, 0, "m");
    ed.script = {ScriptedEditor::Leave::Continue};
    ed.edited.text = "last";
    editor::EditNewMemo(program, ed);
    ASSERT_EQ(ed.openings.size(), 1u);
    // The memo must be stored and refreshed before the message about the full table; the user's
    // last text is not lost to it.
    EXPECT_TRUE(program.memo(17).inUse());
    EXPECT_EQ(ed.refreshed, std::vector<int>{17});
    ASSERT_EQ(f.messages.shown().size(), 1u);
    const auto& m = f.messages.shown()[0];
    EXPECT_EQ(m.textUtf8(), "これ以上作成できません (30件まで)");
    EXPECT_EQ(m.captionUtf8(), "ﾌｾﾝﾊﾞﾝ");
    EXPECT_EQ(m.icon, core::MsgIcon::Exclamation);
    // The failed search leaves the current memo at 0 and not at the slot just stored.
    EXPECT_EQ(program.shared.currentMemo, 0);
    EXPECT_EQ(program.shared.dialogOpen, 0);
}

TEST_F(EditorFlow, AFullTableOpensNoEditor) {
    for (int i = 0; i < core::kMemoSlots; ++i) program.memo(i) = fusen_test::memo(0, 0, "m");
    editor::EditNewMemo(program, ed);
    EXPECT_TRUE(ed.openings.empty());
    // With no slot chosen there is no memo to refresh, so the message is the only thing that
    // happens.
    EXPECT_TRUE(ed.refreshed.empty());
    EXPECT_EQ(f.messages.shown().size(), 1u);
}

TEST_F(EditorFlow, AnExistingMemoIsPreparedFromItsWindowAndItsStoredText) {
    program.memo(4) = fusen_test::memo(3000, 4500, "予定 {2026/12/25}\r\n  \r\n");
    program.shared.currentMemo = 4;
    ed.windowIndex = 4;
    // This look differs from the one in the record, so the test can tell that the window's look is
    // preferred.
    ed.windowLook = {20, false, true, 0xC0FFC0, 0x404040};
    editor::EditMemo(program, ed);
    ASSERT_EQ(ed.openings.size(), 1u);
    const auto& o = ed.openings[0];
    EXPECT_EQ(o.slot, 4);
    EXPECT_EQ(o.mode, EditorMode::Existing);
    EXPECT_EQ(o.dialogOpen, 1);
    EXPECT_EQ(o.preparation.look, ed.windowLook);
    // The blank line at the end is cut off, spaces included, while the text in braces reaches the
    // editor unexpanded. Expanding it here would store the result in place of the placeholder on
    // OK.
    EXPECT_EQ(sjis::toUtf8(o.preparation.text), "予定 {2026/12/25}");  // placeholders stay editable
    EXPECT_TRUE(o.preparation.okEnabled);
    EXPECT_FALSE(o.preparation.continueVisible);
    EXPECT_EQ(ed.refreshed, std::vector<int>{4});
    EXPECT_EQ(program.shared.dataChanged, 0);  // left with Cancel
}

TEST_F(EditorFlow, OkOnAnExistingMemoKeepsItsPlaceAndFixedFlag) {
    program.memo(2) = fusen_test::memo(3000, 4500, "old", 0x80FFFF, '1');
    program.shared.currentMemo = 2;
    ed.script = {ScriptedEditor::Leave::Ok};
    // Look and text are replaced as a whole. The place (3000, 4500) and the flag '1' are not part
    // of what the editor returns, so they have to come from the old record.
    ed.edited = {12, false, true, 0xFFFFFF, 0x0000FF, "new"};
    editor::EditMemo(program, ed);
    // Starting from the same place and flag means the comparison fails if the memo is moved to the
    // middle of the screen, as a new one would be.
    core::MemoRecord want = fusen_test::memo(3000, 4500, "new", 0xFFFFFF, '1');
    want.FontItalic = -1;
    want.ForeColor = 0x0000FF;
    EXPECT_EQ(bytesOf(program.memo(2)), bytesOf(want));
    EXPECT_EQ(program.shared.dataChanged, 1);
}

TEST_F(EditorFlow, AMemoWithoutAWindowIsPreparedFromItsRecord) {
    core::MemoRecord r = fusen_test::memo(0, 0, "x", 0x123456);
    r.FontSize = 9;
    r.FontBold = -1;
    program.memo(0) = r;
    program.shared.currentMemo = 0;
    editor::EditMemo(program, ed);
    ASSERT_EQ(ed.openings.size(), 1u);
    // No window answers for this slot, so the look is built from the record's fields, with the
    // font flags turned from -1 and 0 into true and false.
    EXPECT_EQ(ed.openings[0].preparation.look, (editor::MemoLook{9, true, false, 0x123456, 0}));
}

}  // namespace
