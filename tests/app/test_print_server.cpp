// A print server that is configured but out of reach (it accepts and never answers): the program
// starts all the same, about a second later than without one, instead of after CUPS' minutes.
#include "tests/app/e2e_fixture.h"
#include "tests/fontctl/fake_print_server.h"

namespace {

using namespace fusen_test;

class PrintServer : public EndToEnd {
protected:
    // The time until the bar and its memo are on the screen, with CUPS pointed at `server`.
    std::chrono::milliseconds startWith(const std::string& server) {
        ::setenv("CUPS_SERVER", server.c_str(), 1);
        const auto start = std::chrono::steady_clock::now();
        startProgram();
        const auto windows = waitForWindows(2, 30s);
        const auto took =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        EXPECT_EQ(windows.size(), 2u) << "the program did not come up";
        terminate();
        return took;
    }
    void TearDown() override {
        ::unsetenv("CUPS_SERVER");
        EndToEnd::TearDown();
    }
};

TEST_F(PrintServer, AServerThatNeverAnswersDelaysTheStartByAboutASecond) {
    writeBytes(dir_ / "FUSENBAN.DAT", fileOf({memo(3000, 3000, "印刷サーバー", 0xA0FFFFu)}));
    fonttest::FakePrintServer silent(fonttest::FakePrintServer::Mode::Silent);
    ASSERT_TRUE(silent.ok());

    const auto without = startWith((dir_ / "no-cups.sock").string());
    const auto unreachable = startWith(silent.address());
    EXPECT_GE(silent.connections(), 1) << "the program never asked the print server";
    // The question is bounded at under a second (bench/startup/startup.sh measures it); the rest
    // is room for a loaded machine. CUPS' own bound is a minute for each of two requests.
    EXPECT_LT(unreachable - without, 15s) << "without a server " << without.count() << " ms, with a silent one "
                                         << unreachable.count() << " ms";
}

}  // namespace
