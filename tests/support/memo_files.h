// Memo records and the bytes of a data file holding them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/memo_record.h"
#include "core/record_codec.h"
#include "sjis/sjis.h"

namespace fusen_test {

// A memo in use, 12 points, black on `back`, with a text given in UTF-8.
inline core::MemoRecord memo(int left, int top, const std::string& utf8Text, std::uint32_t back = 0x80FFFF,
                             char fixed = ' ') {
    core::MemoRecord r;
    r.InUse = 1;
    r.FontSize = 12;
    r.Left = left;
    r.Top = top;
    r.BackColor = back;
    r.ForeColor = 0;
    r.Fixed = fixed;
    r.setText(sjis::lit(utf8Text));
    return r;
}

// The data file holding `records` one after the other.
inline std::string fileOf(const std::vector<core::MemoRecord>& records) {
    std::string bytes;
    for (const auto& r : records) {
        std::array<char, core::kRecordBytes> buf{};
        core::EncodeRecord(r, buf);
        bytes.append(buf.data(), buf.size());
    }
    return bytes;
}

}  // namespace fusen_test
