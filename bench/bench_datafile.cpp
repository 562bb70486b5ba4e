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
#include "tests/support/fixed_services.h"

namespace {

namespace fs = std::filesystem;

class BenchFolder {
public:
    BenchFolder() {
        const char* base = std::getenv("FUSEN_BENCH_DIR");
        const fs::path parent = (base && *base) ? fs::path(base) : fs::temp_directory_path();
        std::string tmpl = parent / "fusen-bench-XXXXXX";
        if (::mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

struct BenchProgram {
    explicit BenchProgram(const fs::path& dir)
        : program(core::Services{nullptr, &messages, &exit, nullptr, nullptr}, dir) {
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
    fusen_test::ScriptedMessageBoxes messages;
    fusen_test::ThrowingExit exit;
    core::Program program;
};

void runDataFile(benchmark::State& state, const char* mode, core::DiskFlush flush) {
    BenchFolder folder;
    if (folder.path().empty()) return state.SkipWithError("no folder for the files");
    BenchProgram b(folder.path());
    try {
        core::DataFile(b.program, "PUT");
        for (auto _ : state) {
            core::DataFile(b.program, mode, flush);
            benchmark::DoNotOptimize(b.program.memos);
        }
    } catch (const fusen_test::ProgramEnded&) {
        state.SkipWithError("the data file failed");
    }
}

void BM_Get30(benchmark::State& state) { runDataFile(state, "GET", core::DiskFlush::On); }
void BM_Put30Flushed(benchmark::State& state) { runDataFile(state, "PUT", core::DiskFlush::On); }
void BM_Put30Unflushed(benchmark::State& state) { runDataFile(state, "PUT", core::DiskFlush::Off); }

// The two flushes of a save on their own: the 7680-byte file just written, then its folder.
void BM_FlushFileAndFolder(benchmark::State& state) {
    BenchFolder folder;
    if (folder.path().empty()) return state.SkipWithError("no folder for the files");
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
