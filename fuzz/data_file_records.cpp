// The data file as a damaged disk or another program may leave it: whatever its bytes, reading
// fills the slots with its whole records (those neither in use nor free made free), a file that
// holds more than that is kept byte for byte beside it and the user told once, a save writes
// exactly the records in use, and reading that back gives the same memos.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "core/data_file.h"
#include "core/record_codec.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/fixed_program.h"

namespace {

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz::check;
    const std::filesystem::path& dir = fuzz::runFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The folder is shared by all inputs of the run, so the file of the input before is
    // overwritten. The temporary stream closes at the end of this statement, so the bytes are on
    // file before the program reads them.
    std::ofstream(dir / core::kDataFileName, std::ios::binary | std::ios::trunc) << bytes;

    fusen_test::FixedProgram first(dir);
    core::ClearRecords(first.program.memos, 0, core::kMemoSlots - 1);
    core::DataFile(first.program, core::DataFileMode::Get);
    const std::size_t whole = std::min<std::size_t>(size / core::kRecordBytes, core::kMemoSlots);
    // Clean means there is nothing to cut or mend: no part of a record at the end, no more records
    // than slots, and (in the loop below) no InUse other than 0 or 1. A file of 600 bytes has two
    // whole records and 88 bytes over, so one message and one kept copy are expected.
    bool clean = size % core::kRecordBytes == 0 && size / core::kRecordBytes <= core::kMemoSlots;
    for (std::size_t i = 0; i < whole; ++i) {
        const auto r = core::DecodeRecord(std::span<const char, core::kRecordBytes>(bytes.data() + i * 256, 256));
        if (r.InUse != 0 && r.InUse != 1) clean = false;
    }
    check(first.messages.shown().size() == (clean ? 0u : 1u),
          "a file is cut down without a word, or a clean one is reported");
    std::vector<std::filesystem::path> kept;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().filename().string().starts_with("FUSENBAN-")) kept.push_back(e.path());
    check(kept.size() == (clean ? 0u : 1u), "no copy of a file that is cut down, or one of a clean file");
    if (!kept.empty()) check(readFile(kept[0]) == bytes, "the kept copy is not the file");
    // A copy left here would be counted again for the next input, which uses the same folder.
    for (const auto& k : kept) std::filesystem::remove(k);
    for (std::size_t i = 0; i < core::kMemoSlots; ++i) {
        core::MemoRecord expected =
            i < whole ? core::DecodeRecord(std::span<const char, core::kRecordBytes>(bytes.data() + i * 256, 256))
                      : core::MemoRecord{};
        // Such a record must come back as an empty slot, not with its other fields kept.
        if (expected.InUse != 0 && expected.InUse != 1) expected = core::MemoRecord{};
        check(first.program.memos[i] == expected, "a slot is not its record of the file");
    }
    // Messages from the reading must go first, so that the check after the save sees only what the
    // save reports.
    first.messages.clear();

    core::DataFile(first.program, core::DataFileMode::Put, core::DiskFlush::Off);
    check(first.messages.shown().empty(), "the save reports an error");
    check(!std::filesystem::exists(dir / core::kTempFileName), "the save writes the older form's temporary file");
    check(!std::filesystem::exists(dir / core::kSaveTempName), "the save leaves its temporary file");
    std::string expectedFile;
    std::vector<core::MemoRecord> inUse;
    for (const auto& r : first.program.memos) {
        // Free slots are not written, so the records close up: memos in slots 0 and 3 become the
        // first and second records of the file.
        if (!r.inUse()) continue;
        char out[core::kRecordBytes];
        core::EncodeRecord(r, std::span<char, core::kRecordBytes>(out, core::kRecordBytes));
        expectedFile.append(out, sizeof out);
        // Decoded from the encoded bytes rather than copied from the slot, so the last comparison
        // is with what the file itself can hold.
        inUse.push_back(core::DecodeRecord(std::span<const char, core::kRecordBytes>(out, core::kRecordBytes)));
    }
    check(readFile(dir / core::kDataFileName) == expectedFile, "the saved file is not the records in use");

    // A second program on the same folder starts without the first one's memos, so what it shows
    // can only come from the saved file. The records in use fill the slots from 0 on, and the
    // slots after them must be empty.
    fusen_test::FixedProgram second(dir);
    core::ClearRecords(second.program.memos, 0, core::kMemoSlots - 1);
    core::DataFile(second.program, core::DataFileMode::Get);
    for (std::size_t i = 0; i < core::kMemoSlots; ++i)
        check(second.program.memos[i] == (i < inUse.size() ? inUse[i] : core::MemoRecord{}),
              "the saved memos do not come back");
    return 0;
}
