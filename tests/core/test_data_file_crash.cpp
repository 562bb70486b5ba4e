// A process that saves is killed at random moments; every following start must find one whole
// table that was saved, never a torn or an empty one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/data_file.h"
#include "data_dir_support.h"
#include "tests/support/fixed_services.h"

// The save's one rename, stopped by a kill just before or just after it: the window between the
// flush of the new file and the end of the save, which random kills hit only now and then.
enum class KillAtRename { Never, Before, After };
namespace {
std::atomic<KillAtRename> gKillAtRename{KillAtRename::Never};
}

extern "C" int rename(const char* from, const char* to) {
    const KillAtRename when = gKillAtRename.load();
    const bool theSave = std::string_view(to).ends_with(core::kDataFileName);
    if (theSave && when == KillAtRename::Before) ::kill(::getpid(), SIGKILL);
    const int r = ::renameat(AT_FDCWD, from, AT_FDCWD, to);
    if (theSave && when == KillAtRename::After) ::kill(::getpid(), SIGKILL);
    return r;
}

namespace {

using core::MemoRecord;
using core::MemoTable;
using fusen_test::TempDir;
using fusen_test::TestProgram;

// The table of save number `gen`: between 1 and 30 memos spread over the slots with free slots
// between them, every field telling the generation.
MemoTable generationTable(std::int64_t gen) {
    MemoTable t;
    const int count = 1 + static_cast<int>(gen % 30);
    for (int i = 0; i < count; ++i) {
        MemoRecord& r = t[static_cast<std::size_t>((i * 7 + gen) % 30)];  // 7 and 30 share no factor
        r.InUse = 1;
        r.FontSize = static_cast<std::int16_t>(8 + i);
        r.Left = static_cast<std::int32_t>(gen);
        r.Top = i;
        r.BackColor = static_cast<std::uint32_t>(gen * 2654435761u);
        r.ForeColor = static_cast<std::uint32_t>(i);
        r.setText("generation " + std::to_string(gen) + " memo " + std::to_string(i) + "\r\n" +
                  std::string(static_cast<std::size_t>(i * 5), '#'));
    }
    return t;
}

// What a start finds after the table of `gen` was saved: the memos in use, moved up in index order.
MemoTable loadedForm(const MemoTable& t) {
    MemoTable out;
    std::size_t next = 0;
    for (const auto& r : t)
        if (r.inUse()) out[next++] = r;
    return out;
}

bool readAll(int fd, void* buf, std::size_t size) {
    auto* p = static_cast<char*>(buf);
    while (size > 0) {
        ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Saves generation after generation and reports each one that is complete. Never returns.
[[noreturn]] void saveForever(const std::filesystem::path& dir, std::int64_t firstGen, int reportFd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    TestProgram t(dir);
    const std::int64_t ready = -1;
    if (::write(reportFd, &ready, sizeof ready) != sizeof ready) ::_exit(5);
    try {
        for (std::int64_t gen = firstGen; gen < firstGen + 1000000; ++gen) {
            t.program.memos = generationTable(gen);
            core::DataFile(t.program, core::DataFileMode::Put);
            if (::write(reportFd, &gen, sizeof gen) != sizeof gen) ::_exit(5);
        }
    } catch (const fusen_test::ProgramEnded&) {
        ::_exit(3);  // a file error: the parent sees an exit instead of the kill
    }
    ::_exit(4);
}

TEST(DataFileCrash, AStartAfterAKillMidSaveFindsTheLastWholeTable) {
    constexpr int kMaxKills = 300;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> pauseMicros(0, 3000);

    TempDir dir;
    {
        TestProgram t(dir.path());
        t.program.memos = generationTable(0);
        core::DataFile(t.program, core::DataFileMode::Put);
    }
    std::int64_t onDisk = 0;   // the generation the last start found
    std::int64_t nextGen = 1;  // generations are never reused, so a stale table cannot pass
    int kills = 0;
    int newerFound = 0;
    int midSaveNewer = 0;  // kills after the rename of the save in progress

    while (kills < kMaxKills && std::chrono::steady_clock::now() < deadline) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            saveForever(dir.path(), nextGen, fds[1]);
        }
        ::close(fds[1]);
        std::int64_t ready = 0;
        const bool started = readAll(fds[0], &ready, sizeof ready);
        std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        std::vector<std::int64_t> finished;
        std::int64_t gen = 0;
        while (readAll(fds[0], &gen, sizeof gen)) finished.push_back(gen);
        ::close(fds[0]);
        ++kills;
        ASSERT_TRUE(started && ready == -1);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saving child ended by itself, status " << status;

        // Killed while saving `beingSaved`: the start must find that one or the one before.
        const std::int64_t lastWhole = finished.empty() ? onDisk : finished.back();
        const std::int64_t beingSaved = finished.empty() ? nextGen : finished.back() + 1;

        // A save replaces the file with one rename: a kill never leaves anything to recover.
        fusen_test::StartUpResult start = fusen_test::StartUp(dir.path(), core::MsgAnswer::Yes);
        ASSERT_EQ(start.endCode, std::nullopt);
        ASSERT_TRUE(start.shown.empty()) << start.shown[0].captionUtf8() << ": " << start.shown[0].textUtf8();
        ASSERT_TRUE(start.memos[0].inUse()) << "the start found no memo after kill " << kills;
        const std::int64_t found = start.memos[0].Left;
        ASSERT_TRUE(found == lastWhole || found == beingSaved)
            << "found generation " << found << ", expected " << lastWhole << " or " << beingSaved;
        ASSERT_EQ(start.memos, loadedForm(generationTable(found))) << "generation " << found << " is torn";
        ASSERT_FALSE(std::filesystem::exists(dir / "~FUSENBA.TMP"));
        ASSERT_FALSE(std::filesystem::exists(dir / core::kSaveTempName))
            << "the start leaves the save's temporary file";
        if (found == beingSaved) ++midSaveNewer;

        if (found != onDisk) ++newerFound;
        onDisk = found;
        nextGen = beingSaved + 1;
    }
    RecordProperty("kills", kills);
    RecordProperty("newerFound", newerFound);
    std::printf("%d kills, %d starts found newer data, %d of them the save in progress\n", kills, newerFound,
                midSaveNewer);
    EXPECT_GT(newerFound, 0);
}

// Killed at the rename of the save, before and after it: the start finds the previous table or the
// new one, whole, asks nothing, and leaves no temporary file.
TEST(DataFileCrash, AKillAtTheRenameLeavesOneWholeFileAndNothingToRecover) {
    for (KillAtRename when : {KillAtRename::Before, KillAtRename::After}) {
        const bool before = when == KillAtRename::Before;
        SCOPED_TRACE(before ? "before the rename" : "after the rename");
        TempDir dir;
        {
            TestProgram t(dir.path());
            t.program.memos = generationTable(1);
            core::DataFile(t.program, core::DataFileMode::Put);
        }
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            TestProgram t(dir.path());
            t.program.memos = generationTable(2);
            gKillAtRename = when;
            core::DataFile(t.program, core::DataFileMode::Put);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save ran no rename of the data file";

        fusen_test::StartUpResult start = fusen_test::StartUp(dir.path(), core::MsgAnswer::Yes);
        EXPECT_EQ(start.endCode, std::nullopt);
        EXPECT_TRUE(start.shown.empty()) << "asked about a save that " << (before ? "never replaced" : "completed");
        EXPECT_EQ(start.memos, loadedForm(generationTable(before ? 1 : 2)));
        EXPECT_FALSE(std::filesystem::exists(dir / "~FUSENBA.TMP"));
        EXPECT_FALSE(std::filesystem::exists(dir / core::kSaveTempName));
    }
}

}  // namespace
