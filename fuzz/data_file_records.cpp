// The data file as a damaged disk or another program may leave it: whatever its bytes, reading
// fills the slots with its whole records, a save writes exactly the records in use, and reading
// that back gives the same memos.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <span>
#include <string>

#include "core/data_file.h"
#include "core/record_codec.h"
#include "fuzz/fuzz_check.h"
#include "tests/support/fixed_program.h"

namespace {

// Binary mode keeps the bytes as they are; a file that cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using fuzz::check;
    const std::filesystem::path& dir = fuzz::runFolder();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    // The stream is a temporary, so the file is closed before the read below opens it. Inputs of
    // one run share the folder, and truncating drops the rest of a longer file left by an earlier
    // one.
    std::ofstream(dir / core::kDataFileName, std::ios::binary | std::ios::trunc) << bytes;

    fusen_test::FixedProgram first(dir);
    // Slots past the file's records must equal an empty record below, so they start cleared; both
    // bounds are inclusive.
    core::ClearRecords(first.program.memos, 0, core::kMemoSlots - 1);
    core::DataFile(first.program, core::DataFileMode::Get);
    check(first.messages.shown().empty(), "reading a regular file reports an error");
    // The division ignores a tail shorter than a record: 600 bytes give two records of 256, and 88
    // bytes are left over.
    const std::size_t whole = std::min<std::size_t>(size / core::kRecordBytes, core::kMemoSlots);
    for (std::size_t i = 0; i < core::kMemoSlots; ++i) {
        const core::MemoRecord expected =
            i < whole ? core::DecodeRecord(std::span<const char, core::kRecordBytes>(bytes.data() + i * 256, 256))
                      : core::MemoRecord{};
        check(first.program.memos[i] == expected, "a slot is not its record of the file");
    }

    core::DataFile(first.program, core::DataFileMode::Put, core::DiskFlush::Off);
    check(first.messages.shown().empty(), "the save reports an error");
    check(!std::filesystem::exists(dir / core::kTempFileName), "the save leaves its temporary file");
    // Records in use follow each other in slot order without gaps: with only slots 0 and 2 in use,
    // the file has 512 bytes and slot 2's memo comes back in slot 1.
    std::string expectedFile;
    std::vector<core::MemoRecord> inUse;
    for (const auto& r : first.program.memos) {
        if (!r.inUse()) continue;
        char out[core::kRecordBytes];
        core::EncodeRecord(r, std::span<char, core::kRecordBytes>(out, core::kRecordBytes));
        expectedFile.append(out, sizeof out);
        // Decoded from the encoded bytes rather than copied, since the second read sees only what
        // the file can hold.
        inUse.push_back(core::DecodeRecord(std::span<const char, core::kRecordBytes>(out, core::kRecordBytes)));
    }
    check(readFile(dir / core::kDataFileName) == expectedFile, "the saved file is not the records in use");

    // A separate program on the same folder, so its memos can come only from the saved file.
    fusen_test::FixedProgram second(dir);
    core::ClearRecords(second.program.memos, 0, core::kMemoSlots - 1);
    core::DataFile(second.program, core::DataFileMode::Get);
    for (std::size_t i = 0; i < core::kMemoSlots; ++i)
        check(second.program.memos[i] == (i < inUse.size() ? inUse[i] : core::MemoRecord{}),
              "the saved memos do not come back");
    return 0;
}
