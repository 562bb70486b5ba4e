// The FONT library's default printer, found as CUPS finds it and asked of a print server on the
// loopback interface: one that answers from a list of printers, one that accepts and never
// answers, and none at all.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "fontctl/default_printer.h"
#include "tests/fontctl/fake_print_server.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using fonttest::FakePrinter;
using fonttest::FakePrintServer;
using Clock = std::chrono::steady_clock;

const std::vector<FakePrinter> kOffice = {{"Office", "ipp://printers.example/office"}, {"Desk", "usb://desk"}};
const std::string kPrintToFile = fontctl::kPrintToFileLine;

// What the print system sees: the server, the variables and the lpoptions files of a test.
class PrintWorld : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : {"LPDEST", "PRINTER"}) unsetenv(v);
        setenv("HOME", (dir / "home").c_str(), 1);
        setenv("CUPS_SERVERROOT", (dir / "etc").c_str(), 1);
        fs::create_directories(dir / "home" / ".cups");
        fs::create_directories(dir / "etc");
        useServer(nullptr);
    }
    // nullptr: no server at all.
    void useServer(const FakePrintServer* server) {
        const std::string address = server ? server->address() : (dir / "no-cups.sock").string();
        setenv("CUPS_SERVER", address.c_str(), 1);
        cupsSetServer(nullptr);  // CUPS keeps the server it read first
    }
    void userOptions(const std::string& text) { fusen_test::writeBytes(dir / "home" / ".cups" / "lpoptions", text); }
    void systemOptions(const std::string& text) { fusen_test::writeBytes(dir / "etc" / "lpoptions", text); }

    fusen_test::TempDir dir{"fusen-cups"};
};

TEST_F(PrintWorld, TheDefaultPrinterOfTheServer) {
    struct Case {
        const char* what;
        std::vector<FakePrinter> printers;
        std::string serverDefault;
        std::optional<std::string> line;
    };
    const Case cases[] = {
        {"the server's default", kOffice, "Office", "Office,CUPS,ipp://printers.example/office"},
        // Printers, but none the default: the same as no printer at all.
        {"printers but none the default", kOffice, "", kPrintToFile},
        {"no printer", {}, "", kPrintToFile},
        {"a printer without a device", {{"Bare", ""}}, "Bare", "Bare,CUPS,cups:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakePrintServer server(FakePrintServer::Mode::Answer, c.printers, c.serverDefault);
        ASSERT_TRUE(server.ok());
        useServer(&server);
        EXPECT_EQ(fontctl::DefaultPrinterLine(), c.line);
        EXPECT_EQ(server.operations(), std::vector<int>{IPP_OP_CUPS_GET_DEFAULT});
    }
}

// A default named by the user is taken before the server is asked for its own, in CUPS' order.
TEST_F(PrintWorld, TheDefaultTheUserNamed) {
    struct Case {
        const char* what;
        const char* lpdest;
        const char* printer;
        std::string userFile, systemFile;
        std::optional<std::string> line;
        bool serverDefaultAsked;
    };
    const std::string office = "Office,CUPS,ipp://printers.example/office", desk = "Desk,CUPS,usb://desk";
    const Case cases[] = {
        {"PRINTER", nullptr, "Desk", "", "", desk, false},
        {"LPDEST before PRINTER", "Desk", "Office", "", "", desk, false},
        {"PRINTER=lp, set by login scripts, names nothing", nullptr, "lp", "", "", office, true},
        {"PRINTER before lpoptions", nullptr, "Office", "Default Desk\n", "", office, false},
        {"the user's lpoptions, its instance dropped", nullptr, nullptr,
         "# mine\nDest Office sides=one\nDefault Desk/duplex sides=two\n", "", desk, false},
        {"the user's lpoptions before the system's", nullptr, nullptr, "default Desk\n", "Default Office\n", desk,
         false},
        {"the system's lpoptions", nullptr, nullptr, "Dest Desk\n", "Default Desk\n", desk, false},
        {"names match without regard to case", nullptr, "dESK", "", "", desk, false},
        {"a printer the server does not know is no printer", nullptr, "Gone", "", "", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakePrintServer server(FakePrintServer::Mode::Answer, kOffice, "Office");
        ASSERT_TRUE(server.ok());
        useServer(&server);
        c.lpdest ? setenv("LPDEST", c.lpdest, 1) : unsetenv("LPDEST");
        c.printer ? setenv("PRINTER", c.printer, 1) : unsetenv("PRINTER");
        userOptions(c.userFile);
        systemOptions(c.systemFile);
        EXPECT_EQ(fontctl::DefaultPrinterLine(), c.line);
        const auto ops = server.operations();
        EXPECT_EQ(std::count(ops.begin(), ops.end(), IPP_OP_CUPS_GET_DEFAULT), c.serverDefaultAsked ? 1 : 0);
    }
}

// A server that accepts and never answers (configured, but its network is gone) costs about a
// second, and the fonts fall back as with no printer; so does no server at all.
TEST_F(PrintWorld, AServerThatDoesNotAnswerGivesUpWithinAboutASecond) {
    FakePrintServer silent(FakePrintServer::Mode::Silent);
    ASSERT_TRUE(silent.ok());
    struct Case {
        const char* what;
        const FakePrintServer* server;
        const char* printer;
    };
    const Case cases[] = {{"a silent server", &silent, nullptr},
                          {"a silent server and a named printer", &silent, "Office"},
                          {"no server at all", nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        useServer(c.server);
        c.printer ? setenv("PRINTER", c.printer, 1) : unsetenv("PRINTER");
        const auto start = Clock::now();
        EXPECT_EQ(fontctl::DefaultPrinterLine(), kPrintToFile);
        EXPECT_FALSE(fontctl::PrinterExists("Office"));
        // Twice the bound, so that a loaded machine does not fail it; CUPS' own wait is 60 s.
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(4 * fontctl::kServerTimeoutMs));
    }
    EXPECT_GE(silent.connections(), 1) << "the silent server was never asked";
}

TEST_F(PrintWorld, APrinterExistsWhenTheServerKnowsIt) {
    FakePrintServer server(FakePrintServer::Mode::Answer, kOffice, "");
    ASSERT_TRUE(server.ok());
    useServer(&server);
    EXPECT_TRUE(fontctl::PrinterExists("Office"));
    EXPECT_TRUE(fontctl::PrinterExists("desk"));
    EXPECT_FALSE(fontctl::PrinterExists("Gone"));
    EXPECT_FALSE(fontctl::PrinterExists(""));
}

}  // namespace
