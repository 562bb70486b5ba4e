// One memo as the fixed-size record of the data file, and the table of all memos.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

constexpr int kMemoSlots = 30;
constexpr std::size_t kTextBytes = 200;
constexpr std::size_t kReservedBytes = 31;
constexpr std::int32_t kFreePosition = 2147483647;  // sorts free slots after every memo by top

struct MemoRecord {
    std::int16_t InUse = 0;             // only 1 counts as in use
    std::int16_t FontSize = 0;          // points
    std::int16_t FontBold = 0;          // -1 bold, 0 regular
    std::int16_t FontItalic = 0;        // -1 italic, 0 upright
    std::int32_t Left = kFreePosition;  // twips
    std::int32_t Top = kFreePosition;   // twips
    std::uint32_t BackColor = 0;        // blue * 65536 + green * 256 + red
    std::uint32_t ForeColor = 0;
    char Fixed = ' ';  // '1' fixed, ' ' movable
    std::array<char, kReservedBytes> Reserved = blanks<kReservedBytes>();
    std::array<char, kTextBytes> Text = blanks<kTextBytes>();  // Shift-JIS, padded with blanks

    bool inUse() const { return InUse == 1; }
    bool isFixed() const { return Fixed == '1'; }
    void setFixed(bool fixed) { Fixed = fixed ? '1' : ' '; }
    // The whole 200-byte field, padding included.
    std::string_view textField() const { return {Text.data(), Text.size()}; }
    // Stores a Shift-JIS text: padded with blanks to 200 bytes, or cut after byte 200.
    void setText(std::string_view sjisText);

    template <std::size_t N>
    static constexpr std::array<char, N> blanks() {
        std::array<char, N> a{};
        a.fill(' ');
        return a;
    }
    bool operator==(const MemoRecord&) const = default;
};

using MemoTable = std::array<MemoRecord, kMemoSlots>;

// Gives records first..last (inclusive) the values of a free record; nothing when first > last.
void ClearRecords(MemoTable& table, int first, int last);

// The lowest index whose InUse is 0, or -1 when every slot is taken. Records with any other
// InUse value than 0 (a damaged file) are passed over.
int FindFreeSlot(const MemoTable& table, int highestIndex);

}  // namespace core
