// Reading and saving a full table of 30 memos, with the flush that makes a save durable and
// without it, and the two flushes alone. The save runs on the user-interface thread from the
// 400 ms timer, so it must stay far below one tick.
// The files go to a fresh folder under $FUSEN_BENCH_DIR (default: the system's temporary folder);
// point it at the disk the program runs from to measure that disk.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/data_file.h"
#include "core/program.h"
#include "tests/support/fixed_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// On the file system of $FUSEN_BENCH_DIR when set, the system's temporary folder otherwise.
fs::path benchParent() {
    const char* base = std::getenv("FUSEN_BENCH_DIR");
    return (base && *base) ? fs::path(base) : fs::path();
}

struct BenchProgram : fusen_test::FixedProgram {
    explicit BenchProgram(const fs::path& dir) : FixedProgram(dir) {
        for (int i = 0; i < core::kMemoSlots; ++i) {
            core::MemoRecord& r = program.memo(i);
            r.InUse = 1;
            r.FontSize = 12;
            r.Left = 300 * i;
            r.Top = 200 * i;
            r.BackColor = 0x00C0FFFFu;
            r.setText(std::string(150, static_cast<char>('a' + i % 26)) + "\r\n" + std::string(48, 'z'));
        }
    }
};

void runDataFile(benchmark::State& state, core::DataFileMode mode, core::DiskFlush flush) {
    fusen_test::TempDir folder("fusen-bench", fusen_test::DirAccess::Reachable, benchParent());
    BenchProgram b(folder.path());
    try {
        core::DataFile(b.program, core::DataFileMode::Put);
        for (auto _ : state) {
            core::DataFile(b.program, mode, flush);
            benchmark::DoNotOptimize(b.program.memos);
        }
    } catch (const fusen_test::ProgramEnded&) {
        state.SkipWithError("the data file failed");
    }
}

void BM_Get30(benchmark::State& state) { runDataFile(state, core::DataFileMode::Get, core::DiskFlush::On); }
void BM_Put30Flushed(benchmark::State& state) { runDataFile(state, core::DataFileMode::Put, core::DiskFlush::On); }
void BM_Put30Unflushed(benchmark::State& state) { runDataFile(state, core::DataFileMode::Put, core::DiskFlush::Off); }

// The two flushes of a save on their own: the 7680-byte file just written, then its folder.
void BM_FlushFileAndFolder(benchmark::State& state) {
    fusen_test::TempDir folder("fusen-bench", fusen_test::DirAccess::Reachable, benchParent());
    const std::string bytes(7680, 'x');
    const std::string file = (folder.path() / "flush.bin").string();
    for (auto _ : state) {
        state.PauseTiming();
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        const bool written = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        state.ResumeTiming();
        const int dir = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY);
        const bool flushed = written && ::fsync(fd) == 0 && dir >= 0 && ::fsync(dir) == 0;
        if (dir >= 0) ::close(dir);
        if (fd >= 0) ::close(fd);
        if (!flushed) return state.SkipWithError("write or fsync failed");
    }
}

}  // namespace

BENCHMARK(BM_Get30)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Put30Flushed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Put30Unflushed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlushFileAndFolder)->Unit(benchmark::kMicrosecond);
