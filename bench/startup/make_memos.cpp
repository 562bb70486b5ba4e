// Writes a data file of N memos in a grid (the start-up benchmark's fixture).
// make_memos FILE N
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/record_codec.h"
#include "sjis/sjis.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE N\n", argv[0]);
        return 2;
    }
    const int n = std::atoi(argv[2]);
    static const std::array<std::uint32_t, 4> colours = {0xA0FFFF, 0xA0FFA0, 0xFFC8C8, 0xC8C8FF};
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    for (int i = 0; i < n; ++i) {
        core::MemoRecord r;
        r.InUse = 1;
        r.FontSize = 12;
        // Six memos go to a row: i = 7 falls in column 1, row 1, so Left is (20 + 165) * 15 = 2775
        // and Top is (60 + 110) * 15 = 2550.
        r.Left = (20 + (i % 6) * 165) * 15;
        r.Top = (60 + (i / 6) * 110) * 15;
        r.BackColor = colours[static_cast<std::size_t>(i) % colours.size()];
        r.ForeColor = 0;
        r.setText(sjis::lit("メモ " + std::to_string(i + 1) + "\r\n締切 {2030/1/1}"));
        // Each record takes exactly kRecordBytes, so the records lie back to back with no header
        // or separator.
        std::array<char, core::kRecordBytes> buf{};
        core::EncodeRecord(r, buf);
        out.write(buf.data(), buf.size());
    }
    // A failed open leaves the stream failed through the whole loop, which makes the exit code 1.
    return out ? 0 : 1;
}
