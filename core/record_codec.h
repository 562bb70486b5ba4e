// One memo as the 256 bytes of its record in the data file. Every field is written and read byte
// by byte, integers little-endian, so the file is the same whatever the host's byte order and
// whatever padding the compiler gives MemoRecord.
#pragma once

#include <cstddef>
#include <span>

#include "core/memo_record.h"

namespace core {

constexpr std::size_t kRecordBytes = 256;

// Byte positions of the fields inside a record.
namespace record_offset {
constexpr std::size_t InUse = 0;
constexpr std::size_t FontSize = 2;
constexpr std::size_t FontBold = 4;
constexpr std::size_t FontItalic = 6;
constexpr std::size_t Left = 8;
constexpr std::size_t Top = 12;
constexpr std::size_t BackColor = 16;
constexpr std::size_t ForeColor = 20;
constexpr std::size_t Fixed = 24;
constexpr std::size_t Reserved = 25;
constexpr std::size_t Text = 56;
}  // namespace record_offset

// The record's bytes. `Reserved` is always written as blanks, whatever the record holds.
void EncodeRecord(const MemoRecord& record, std::span<char, kRecordBytes> out);

// The record as the bytes give it, without any check (a damaged record is taken as it is).
MemoRecord DecodeRecord(std::span<const char, kRecordBytes> in);

}  // namespace core
