// The phrase file the user writes by hand: whatever its bytes, the lists are the same however the
// file arrives in pieces (the reader takes it a buffer at a time), reading the file gives them
// too, and no entry holds a line feed (an entry is typed into the memo as it is). A file in UTF-8
// reaches the reader converted, a Shift-JIS file as it is.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "editor/phrase_lists.h"
#include "fuzz/fuzz_check.h"
#include "sjis/reading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz::check;
    FuzzedDataProvider in(data, size);
    const std::size_t piece = in.ConsumeIntegralInRange<std::size_t>(1, 64);
    const std::string raw = in.ConsumeRemainingBytesAsString();
    std::vector<int> unholdable;
    const std::string file = editor::PhraseFileText(raw, unholdable);
    // A file that is no UTF-8 (a Shift-JIS file) reaches the reader as it is.
    if (!raw.starts_with("\xEF\xBB\xBF") && !sjis::codePoints(raw))
        check(file == raw, "a Shift-JIS file was converted");

    editor::PhraseReader whole;
    whole.feed(file);
    whole.finish();
    editor::PhraseReader pieces;
    for (std::size_t at = 0; at < file.size(); at += piece) pieces.feed(std::string_view(file).substr(at, piece));
    pieces.finish();
    check(pieces.lists() == whole.lists(), "the lists depend on how the file arrives");

    const std::filesystem::path path = fuzz::runFolder() / "FUSENBAN.TXT";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << raw;
    const editor::PhraseFile read = editor::ReadPhraseFile(path);
    check(read.error == 0, "a regular file reads with an error");
    check(read.lists == whole.lists(), "reading the file gives other lists");
    check(read.unholdableLines == unholdable, "reading the file leaves out other lines");

    for (const auto& list : whole.lists())
        for (const auto& entry : list) check(entry.find('\n') == std::string::npos, "an entry holds a line feed");
    return 0;
}
