/*
 * Supplies the control specifications of the memo editor window as one flat list, with positions
 * and sizes in twips. Most of them come straight from a constant table; the calendar's weekday
 * headings and day cells are multiplied at run time from one model entry of each kind, because
 * their spacing depends on how many twips a screen pixel takes. FrmModControls joins the two
 * parts, the table first and the generated copies after it. Nothing is cached, so a call with
 * other screen metrics yields a grid spaced for those metrics.
 */
#include "editor/frm_mod_controls.h"

#include <string>

#include "editor/calendar_month.h"

namespace editor {
namespace {

using forms::Align;
using forms::ControlKind;
using forms::ControlSpec;

// The calendar's first heading and day cell; the others are copies laid out from them.
constexpr int kYouLeft = 120, kYouTop = 1020, kYouWidth = 375, kYouHeight = 255;
// Left and width equal those of the headings above, which keeps headings and day columns aligned,
// since both are stepped by width less one pixel; change them together. The headings end at 1020 +
// 255 = 1275, leaving 45 twips before the first row of days. The heading centre below works with a
// pixel of 15 twips: 120 + (6 * 360 + 375) / 2 = 1387 in integer arithmetic.
constexpr int kDateLeft = 120, kDateTop = 1320, kDateWidth = 375, kDateHeight = 300;
// The headings stand centred over the middle of the day grid.
constexpr int kHeadingMiddle = kDateLeft + (6 * (kDateWidth - 15) + kDateWidth) / 2;

// The design of the window. LblYou and LblDate hold only their first member: the grid is built
// from them when the window loads (calendarCopies). The swatches share the text box's place in
// the tab order and follow it, as they stand below it.
// clang-format off
const ControlSpec kDesign[] = {
    {.name = "LstSien", .kind = ControlKind::ListBox, .left = 120, .top = 120, .width = 855, .height = 4080, .index = 0, .tabIndex = 6, .description = "定型文 1"},
    {.name = "Txt1", .kind = ControlKind::MultiLineTextBox, .left = 1080, .top = 120, .width = 4575, .height = 2055, .tabIndex = 0, .description = "メモの本文"},
    {.name = "CmdIme", .kind = ControlKind::Button, .left = 5400, .top = 1920, .width = 255, .height = 255, .caption = "A", .tabIndex = 7, .description = "日本語入力の切り替え"},
    {.name = "Frame1", .kind = ControlKind::Frame, .left = 1080, .top = 2280, .width = 3135, .height = 975, .caption = "配色"},
    {.name = "LblBCol", .kind = ControlKind::Label, .left = 120, .top = 360, .width = 735, .height = 245, .index = 1, .container = "Frame1", .border = true, .align = Align::Centre, .tabIndex = 0, .description = "配色 1"},
    {.name = "LblBCol", .kind = ControlKind::Label, .left = 840, .top = 360, .width = 735, .height = 245, .index = 2, .container = "Frame1", .border = true, .align = Align::Centre, .tabIndex = 0, .description = "配色 2"},
    {.name = "LblBCol", .kind = ControlKind::Label, .left = 1560, .top = 360, .width = 735, .height = 245, .index = 3, .container = "Frame1", .border = true, .align = Align::Centre, .tabIndex = 0, .description = "配色 3"},
    {.name = "LblBCol", .kind = ControlKind::Label, .left = 2280, .top = 360, .width = 735, .height = 245, .index = 4, .container = "Frame1", .border = true, .align = Align::Centre, .tabIndex = 0, .description = "配色 4"},
    {.name = "LblBCol", .kind = ControlKind::Label, .left = 120, .top = 590, .width = 735, .height = 245, .index = 5, .container = "Frame1", .border = true, .align = Align::Centre, .tabIndex = 0, .description = "配色 5"},
    {.name = "LblBCol", .kind = ControlKind::Label, .left = 840, .top = 590, .width = 735, .height = 245, .index = 6, .container = "Frame1", .border = true, .align = Align::Centre, .tabIndex = 0, .description = "配色 6"},
    {.name = "LblBCol", .kind = ControlKind::Label, .left = 1560, .top = 590, .width = 735, .height = 245, .index = 7, .container = "Frame1", .border = true, .align = Align::Centre, .tabIndex = 0, .description = "配色 7"},
    {.name = "LblBCol", .kind = ControlKind::Label, .left = 2280, .top = 590, .width = 735, .height = 245, .index = 8, .container = "Frame1", .border = true, .align = Align::Centre, .tabIndex = 0, .description = "配色 8"},
    {.name = "Frame3", .kind = ControlKind::Frame, .left = 4320, .top = 2280, .width = 1335, .height = 975, .caption = "ﾌｫﾝﾄｻｲｽﾞ"},
    {.name = "CmbFontSize", .kind = ControlKind::DropDownCombo, .left = 120, .top = 360, .width = 1095, .height = 360, .container = "Frame3", .tabIndex = 1, .description = "フォントサイズ"},
    {.name = "CmdOK", .kind = ControlKind::Button, .left = 4320, .top = 3360, .width = 1335, .height = 495, .caption = "OK", .tabIndex = 2},
    {.name = "CmdCnt", .kind = ControlKind::Button, .left = 4320, .top = 3870, .width = 1335, .height = 495, .caption = "Continue", .tabIndex = 3, .description = "保存して次の新規メモへ"},
    {.name = "CmdCan", .kind = ControlKind::Button, .left = 4320, .top = 4380, .width = 1335, .height = 495, .caption = "ｷｬﾝｾﾙ", .role = forms::ButtonRole::Cancel, .tabIndex = 4},
    {.name = "LstSien", .kind = ControlKind::ListBox, .left = 1080, .top = 3375, .width = 3135, .height = 1080, .index = 1, .tabIndex = 5, .description = "定型文 2"},
    {.name = "Line1", .kind = ControlKind::Line, .left = 5760, .top = 120, .width = 0, .height = 4760},
    {.name = "Frame5", .kind = ControlKind::Frame, .left = 5880, .top = 120, .width = 2775, .height = 4215, .caption = "日付入力"},
    {.name = "CmdMonth", .kind = ControlKind::Button, .left = 120, .top = 480, .width = 375, .height = 375, .caption = "<", .index = 0, .container = "Frame5", .tabIndex = 8, .description = "前の月"},
    {.name = "CmdMonth", .kind = ControlKind::Button, .left = 2280, .top = 480, .width = 375, .height = 375, .caption = ">", .index = 1, .container = "Frame5", .tabIndex = 9, .description = "次の月"},
    {.name = "LblHead", .kind = ControlKind::AutoLabel, .left = kHeadingMiddle, .top = 240, .index = 0, .container = "Frame5", .fontSize = 18, .foreColor = 0x008000, .align = Align::Centre, .description = "月"},
    {.name = "LblHead", .kind = ControlKind::AutoLabel, .left = kHeadingMiddle, .top = 600, .index = 1, .container = "Frame5", .fontSize = 12, .foreColor = 0x008000, .align = Align::Centre, .description = "年"},
    {.name = "LblYou", .kind = ControlKind::Label, .left = kYouLeft, .top = kYouTop, .width = kYouWidth, .height = kYouHeight, .caption = "日", .index = 0, .container = "Frame5", .border = true, .align = Align::Centre},
    {.name = "LblDate", .kind = ControlKind::Label, .left = kDateLeft, .top = kDateTop, .width = kDateWidth, .height = kDateHeight, .index = 0, .container = "Frame5", .backColor = kCellBackColor, .border = true, .align = Align::Centre},
    {.name = "OptPlus", .kind = ControlKind::OptionButton, .left = 240, .top = 3240, .width = 2415, .height = 300, .caption = "日付のみ", .index = 0, .container = "Frame5", .tabIndex = 10},
    {.name = "OptPlus", .kind = ControlKind::OptionButton, .left = 240, .top = 3540, .width = 2415, .height = 300, .caption = "残／経過日数のみ", .index = 1, .container = "Frame5", .tabIndex = 11},
    {.name = "OptPlus", .kind = ControlKind::OptionButton, .left = 240, .top = 3840, .width = 2415, .height = 300, .caption = "日付＋残／経過日数", .index = 2, .container = "Frame5", .tabIndex = 12},
    {.name = "CmdDate", .kind = ControlKind::Button, .left = 5880, .top = 4380, .width = 2775, .height = 495, .caption = "ﾀｲﾑｽﾀﾝﾌﾟ", .tabIndex = 13},
};
// clang-format on

// The calendar grid: headings 1..6 beside heading 0 and day cells 1..41 after cell 0, each one
// pixel less than a control's size away from the last, so that neighbouring borders coincide.
std::vector<ControlSpec> calendarCopies(int tppX, int tppY) {
    // Indexed by column, Sunday first. Entry 0 is not read here, because the table already gives
    // heading 0 its caption; it stays so that index and column agree. The array must have at least
    // as many entries as the calendar has columns.
    static constexpr std::string_view kWeekdays[] = {"日", "月", "火", "水", "木", "金", "土"};
    std::vector<ControlSpec> copies;
    // Returns the first entry with that name, as a reference into the constant table, so it stays
    // valid while the copies grow. For a name with several members, such as LblBCol, only the
    // first would be found.
    auto design = [](std::string_view name) -> const ControlSpec& {
        for (const ControlSpec& s : kDesign)
            if (s.name == name) return s;
        // Reached when a model entry is renamed or removed in the table without changing the
        // lookups below; building the list then fails instead of giving a calendar without its
        // grid.
        throw forms::ControlNotFound("no design of " + std::string(name));
    };
    const ControlSpec& you = design("LblYou");
    const ControlSpec& date = design("LblDate");
    // Starts at 1 because heading 0 is already in the table; starting at 0 would list it twice.
    for (int i = 1; i < kCalendarColumns; ++i) {
        // Copying the whole entry carries over top, size, container, border and alignment, so a
        // change to the model heading reaches the whole row.
        ControlSpec c = you;
        c.index = i;
        // With 15 twips to a pixel the step is 375 - 15 = 360: heading 1 lies at 480 and heading 6
        // at 2280. The positions are relative to Frame5, the container taken over from the model.
        c.left = you.left + (you.width - tppX) * i;
        c.caption = kWeekdays[i];
        copies.push_back(c);
    }
    // Running cell index, row by row: the cell in row r and column k gets r * kCalendarColumns +
    // k.
    int n = 0;
    for (int r = 0; r < kCalendarRows; ++r)
        for (int k = 0; k < kCalendarColumns; ++k) {
            // Cell 0 is the model itself and is already in the table, so it is counted but not
            // copied.
            if (n > 0) {
                ControlSpec c = date;
                c.index = n;
                c.left = date.left + (date.width - tppX) * k;
                // Rows step by the height less one pixel of the vertical scale, which may differ
                // from the horizontal one. With 15 twips both ways, cell 8 (row 1, column 1) lies
                // at left 480, top 1320 + 285 = 1605. The last row ends at 1320 + 5 * 285 + 300 =
                // 3045, above the option buttons at 3240; more rows or taller cells must keep
                // clear of them.
                c.top = date.top + (date.height - tppY) * r;
                copies.push_back(c);
            }
            // Stands outside the condition so that cell 0 is counted too; inside it, n would stay
            // 0 and no cell would be copied.
            ++n;
        }
    return copies;
}

}  // namespace

std::vector<ControlSpec> FrmModControls(const core::ScreenMetrics& metrics) {
    // A fresh copy for the caller, who may change it without touching the constant table.
    std::vector<ControlSpec> all(std::begin(kDesign), std::end(kDesign));
    std::vector<ControlSpec> copies = calendarCopies(metrics.twipsPerPixelX(), metrics.twipsPerPixelY());
    // Appending keeps Frame5 ahead of the grid cells that name it as their container, just as the
    // frames in the table precede their contents. Member 0 of both label arrays likewise comes
    // before its copies.
    all.insert(all.end(), copies.begin(), copies.end());
    return all;
}

}  // namespace editor
