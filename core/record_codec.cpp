/*
 * Packs a memo into its 256-byte record and unpacks it again. Both directions use the same
 * offsets, and integers pass through unsigned helpers that move one byte at a time, lowest first,
 * with signed fields cast on the way. The two are not exact inverses: encoding blanks the reserved
 * bytes, while decoding keeps what it finds there.
 */
#include "core/record_codec.h"

#include <algorithm>
#include <cstdint>

namespace core {

namespace {

// Text must end with the record (56 + 200 = 256) and Reserved must reach up to Text (25 + 31 =
// 56), so encoding leaves no byte after Fixed unwritten.
static_assert(record_offset::Text + kTextBytes == kRecordBytes);
static_assert(record_offset::Reserved + kReservedBytes == record_offset::Text);

void putU16(std::span<char, kRecordBytes> out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<char>(v & 0xFFu);
    out[at + 1] = static_cast<char>((v >> 8) & 0xFFu);
}

void putU32(std::span<char, kRecordBytes> out, std::size_t at, std::uint32_t v) {
    // 0x01020304 goes out as 04 03 02 01.
    for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFFu);
}

std::uint16_t getU16(std::span<const char, kRecordBytes> in, std::size_t at) {
    // Through unsigned char first: where char is signed, a byte of 0xFF would widen to -1 and set
    // all the higher bits.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(in[at]) |
                                      (static_cast<unsigned char>(in[at + 1]) << 8));
}

std::uint32_t getU32(std::span<const char, kRecordBytes> in, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i)
        v |= static_cast<std::uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
    return v;
}

// Two's complement both ways; the conversions are well defined in C++20.
std::uint16_t u16(std::int16_t v) { return static_cast<std::uint16_t>(v); }
std::uint32_t u32(std::int32_t v) { return static_cast<std::uint32_t>(v); }
std::int16_t s16(std::uint16_t v) { return static_cast<std::int16_t>(v); }
std::int32_t s32(std::uint32_t v) { return static_cast<std::int32_t>(v); }

}  // namespace

void EncodeRecord(const MemoRecord& r, std::span<char, kRecordBytes> out) {
    using namespace record_offset;
    putU16(out, InUse, u16(r.InUse));
    putU16(out, FontSize, u16(r.FontSize));
    putU16(out, FontBold, u16(r.FontBold));
    putU16(out, FontItalic, u16(r.FontItalic));
    putU32(out, Left, u32(r.Left));
    putU32(out, Top, u32(r.Top));
    putU32(out, BackColor, r.BackColor);
    putU32(out, ForeColor, r.ForeColor);
    out[Fixed] = r.Fixed;
    // A record decoded with other reserved bytes therefore no longer compares equal after being
    // written and read back.
    std::fill_n(out.begin() + Reserved, kReservedBytes, ' ');
    std::copy(r.Text.begin(), r.Text.end(), out.begin() + Text);
}

MemoRecord DecodeRecord(std::span<const char, kRecordBytes> in) {
    using namespace record_offset;
    MemoRecord r;
    r.InUse = s16(getU16(in, InUse));
    r.FontSize = s16(getU16(in, FontSize));
    r.FontBold = s16(getU16(in, FontBold));
    r.FontItalic = s16(getU16(in, FontItalic));
    r.Left = s32(getU32(in, Left));
    r.Top = s32(getU32(in, Top));
    r.BackColor = getU32(in, BackColor);
    r.ForeColor = getU32(in, ForeColor);
    r.Fixed = in[Fixed];
    std::copy_n(in.begin() + Reserved, kReservedBytes, r.Reserved.begin());
    std::copy_n(in.begin() + Text, kTextBytes, r.Text.begin());
    return r;
}

}  // namespace core
