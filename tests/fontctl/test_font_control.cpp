// The FONT library as the program sees it: loaded by our control host from the program's folder
// and read only through the host's property requests.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "core/paths.h"
#include "customcontrol/control_host.h"
#include "sjis/sjis.h"
#include "tests/fontctl/fake_print_server.h"
#include "tests/fontctl/font_fixture.h"
#include "tests/support/fixed_services.h"
#include "tests/support/temp_dir.h"

namespace {

using customcontrol::ControlHost;
using customcontrol::FontListControl;

const auto* const kWorld = ::testing::AddGlobalTestEnvironment(new fonttest::FontWorld);

std::vector<std::string> sortedUtf8(std::vector<std::string> names) {
    for (auto& n : names) n = sjis::toUtf8(n);
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> sortedExpected() {
    auto e = fonttest::expectedNames();
    std::sort(e.begin(), e.end());
    return e;
}

std::vector<std::string> readAll(FontListControl& ctl) {
    std::vector<std::string> names;
    for (long i = 0; i < ctl.fontCount(); ++i) names.push_back(ctl.fontName(static_cast<int>(i)));
    return names;
}

class FontControl : public ::testing::Test {
protected:
    void SetUp() override { fonttest::setDeviceLine(fonttest::kPdfLine); }
    void TearDown() override { fonttest::setDeviceLine(nullptr); }

    // The control bar's FntCtl: loaded from the program's folder, IsScreen assigned False.
    void loadBar() {
        ASSERT_TRUE(ctl.loadFor(core::ExecutableDirectory(), messages))
            << (messages.shown().empty() ? "" : messages.shown().back().textUtf8());
        ASSERT_TRUE(messages.shown().empty());
    }

    fusen_test::ScriptedMessageBoxes messages;
    FontListControl ctl;
};

TEST(FontLibrary, FoundBesideTheProgram) {
    const char* bin = FUSEN_TEST_BIN_DIR;
    EXPECT_EQ(std::filesystem::canonical(core::ExecutableDirectory()), std::filesystem::canonical(bin));
    EXPECT_TRUE(std::filesystem::exists(core::ExecutableDirectory() / customcontrol::kFontLibraryFile));
}

TEST(FontLibrary, RegistersItsClassWithTheSettingsAndPropertiesInOrder) {
    ControlHost host;
    ASSERT_TRUE(host.load(core::ExecutableDirectory() / customcontrol::kFontLibraryFile)) << host.error();
    const customcontrol::RegisteredClass* c = host.registeredClass();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->className, "FONTControl");
    EXPECT_EQ(c->defaultName, "FONT");
    EXPECT_EQ(c->version, 0x0200);
    EXPECT_EQ(c->flags, 0x80);
    EXPECT_EQ(c->classStyle, 3u);
    EXPECT_EQ(c->windowStyle, 0u);
    EXPECT_EQ(c->instanceDataSize, 2);
    EXPECT_EQ(c->toolboxBitmap, 8000);
    EXPECT_EQ(c->otherBitmaps, (std::vector<std::uint16_t>{8001, 8003, 8006}));
    EXPECT_TRUE(c->eventNames.empty());
    EXPECT_NE(c->module, 0u);
    EXPECT_EQ(c->propertyNames,
              (std::vector<std::string>{"Name", "Index", "Left", "Top", "Tag", "IsScreen", "Fonts", "FontCount"}));
    const std::vector<std::uint16_t> standard = {CC_STD_NAME, CC_STD_INDEX, CC_STD_LEFT, CC_STD_TOP, CC_STD_TAG};
    for (std::size_t i = 0; i < standard.size(); ++i) EXPECT_EQ(c->properties[i].standard, standard[i]) << i;

    // A new instance: IsScreen defaults to True and sits in the first word of the instance data;
    // Fonts and FontCount cannot be assigned.
    CcInstance inst = host.createInstance();
    ASSERT_NE(inst, 0u);
    std::int32_t v = 0;
    ASSERT_EQ(host.getProperty(inst, 5, v), CC_OK);
    EXPECT_EQ(v, -1);
    std::string name;
    ASSERT_EQ(host.getText(inst, 0, name), CC_OK);
    EXPECT_EQ(name.rfind("FONT", 0), 0u);
    EXPECT_EQ(host.setProperty(inst, 6, 1), CC_ERR_READ_ONLY);
    EXPECT_EQ(host.setProperty(inst, 7, 1), CC_ERR_READ_ONLY);
    EXPECT_EQ(host.setProperty(inst, 5, 0), CC_OK);
    ASSERT_EQ(host.getProperty(inst, 5, v), CC_OK);
    EXPECT_EQ(v, 0);
}

TEST_F(FontControl, ListsTheFacesOfPrinterAndScreen) {
    loadBar();
    EXPECT_FALSE(ctl.isScreen());
    EXPECT_EQ(ctl.fontCount(), static_cast<long>(fonttest::expectedNames().size()));
    const auto printer = readAll(ctl);
    EXPECT_EQ(sortedUtf8(printer), sortedExpected());
    // Names come as Shift-JIS.
    EXPECT_NE(std::find(printer.begin(), printer.end(), sjis::lit("テスト明朝")), printer.end());

    ctl.setIsScreen(true);
    EXPECT_TRUE(ctl.isScreen());
    EXPECT_EQ(ctl.fontCount(), static_cast<long>(fonttest::expectedNames().size()));
    const auto screen = readAll(ctl);
    EXPECT_EQ(sortedUtf8(screen), sortedExpected());
    // Every read enumerates afresh in the same order.
    EXPECT_EQ(readAll(ctl), screen);
}

TEST_F(FontControl, IndexesOutsideTheListGiveTheEmptyText) {
    loadBar();
    for (bool screen : {false, true}) {
        ctl.setIsScreen(screen);
        const long n = ctl.fontCount();
        ASSERT_GT(n, 0);
        for (int i : {-1, -32768, static_cast<int>(n), static_cast<int>(n) + 1, 32767}) {
            EXPECT_EQ(ctl.fontName(i), "") << "screen " << screen << " index " << i;
        }
        EXPECT_NE(ctl.fontName(static_cast<int>(n) - 1), "");
        EXPECT_EQ(ctl.host().liveStrings(), 0u);
    }
}

TEST_F(FontControl, NoPrinterGivesNoFaces) {
    // No default printer at all, too few tokens, an unknown driver, a printer CUPS does not know.
    for (const char* line : {",,,", "", "x,y", "  ,  ,  ", "Laser,,LPT1:", "x,NOSUCHDRIVER,LPT1:",
                             "NoSuchPrinter-fusen,CUPS,ipp://localhost/printers/NoSuchPrinter-fusen"}) {
        SCOPED_TRACE(std::string("device line \"") + line + "\"");
        fonttest::setDeviceLine(line);
        FontListControl bar;
        ASSERT_TRUE(bar.loadFor(core::ExecutableDirectory(), messages));
        EXPECT_EQ(bar.fontCount(), 0);
        EXPECT_EQ(bar.fontName(0), "");
        EXPECT_EQ(bar.fontName(-1), "");
        // The screen still has its fonts.
        bar.setIsScreen(true);
        EXPECT_EQ(bar.fontCount(), static_cast<long>(fonttest::expectedNames().size()));
    }
    EXPECT_TRUE(messages.shown().empty()) << "a missing printer is not reported";
}

TEST_F(FontControl, PrinterLinesThatOpenAContext) {
    // A device name may hold blanks; driver and port may be set off by blanks too.
    for (const char* line : {fonttest::kPdfLine, "PDF,pdf,FILE:", "My Printer, PDF, FILE:", "x,PDF,y,extra"}) {
        SCOPED_TRACE(line);
        fonttest::setDeviceLine(line);
        FontListControl bar;
        ASSERT_TRUE(bar.loadFor(core::ExecutableDirectory(), messages));
        EXPECT_EQ(bar.fontCount(), static_cast<long>(fonttest::expectedNames().size()));
    }
}

TEST_F(FontControl, WithoutAnyPrinterThePrintToFileDestinationIsTheDefault) {
    // No device line of our own: CUPS is asked, and the test world has no print server.
    fonttest::setDeviceLine(nullptr);
    loadBar();
    EXPECT_EQ(sortedUtf8(readAll(ctl)), sortedExpected());
}

// The library asks a print server of the test's own; afterwards CUPS is pointed back at none.
class FontControlWithServer : public FontControl {
protected:
    void SetUp() override { fonttest::setDeviceLine(nullptr); }
    void TearDown() override {
        point(fonttest::FontWorld::root() / "no-cups.sock");
        FontControl::TearDown();
    }
    static void point(const std::string& server) {
        setenv("CUPS_SERVER", server.c_str(), 1);
        cupsSetServer(nullptr);  // CUPS keeps the server it read first
    }
};

// Printers, but none of them the default: the lists are those of printing to a file, as when
// there is no printer at all.
TEST_F(FontControlWithServer, PrintersButNoDefaultListThePrintToFileFonts) {
    fonttest::FakePrintServer server(fonttest::FakePrintServer::Mode::Answer,
                                     {{"Office", "ipp://printers.example/office"}, {"Desk", "usb://desk"}}, "");
    ASSERT_TRUE(server.ok());
    point(server.address());
    loadBar();
    EXPECT_EQ(sortedUtf8(readAll(ctl)), sortedExpected());
}

// A print server that accepts and never answers delays the bar's font control by about a second,
// not by CUPS' minutes, and the lists fall back as with no printer.
TEST_F(FontControlWithServer, ASilentPrintServerCostsAboutASecond) {
    fonttest::FakePrintServer silent(fonttest::FakePrintServer::Mode::Silent);
    ASSERT_TRUE(silent.ok());
    point(silent.address());
    const auto start = std::chrono::steady_clock::now();
    loadBar();
    const auto loaded = std::chrono::steady_clock::now() - start;
    // Twice the bound, so that a loaded machine does not fail it.
    EXPECT_LT(loaded, std::chrono::seconds(3));
    EXPECT_GE(silent.connections(), 1);
    EXPECT_EQ(sortedUtf8(readAll(ctl)), sortedExpected());
}

TEST_F(FontControl, AChangedPrinterIsSeenOnlyAfterTheNextAssignment) {
    loadBar();
    const long n = static_cast<long>(fonttest::expectedNames().size());
    ASSERT_EQ(ctl.fontCount(), n);

    fonttest::setDeviceLine(",,,");
    EXPECT_EQ(ctl.fontCount(), n) << "still the context opened when the window was loaded";
    ctl.setIsScreen(false);
    EXPECT_EQ(ctl.fontCount(), 0);

    fonttest::setDeviceLine(fonttest::kPdfLine);
    EXPECT_EQ(ctl.fontCount(), 0);
    // Assigning True re-opens the printer too, though the reads then go to the screen.
    ctl.setIsScreen(true);
    fonttest::setDeviceLine(",,,");
    ctl.host().setProperty(ctl.instance(), 5, 0);  // the stored value again, through the host
    EXPECT_EQ(ctl.fontCount(), 0);
    fonttest::setDeviceLine(fonttest::kPdfLine);
    ctl.setIsScreen(true);
    ctl.setIsScreen(false);
    EXPECT_EQ(ctl.fontCount(), n);

    // A set request for Fonts, which the host never sends for the read-only property, re-opens too.
    fonttest::setDeviceLine(",,,");
    CcPropertyRequest req{};
    ASSERT_EQ(ctl.host().sendMessage(ctl.instance(), CC_MSG_SET_PROPERTY, 6, reinterpret_cast<std::intptr_t>(&req)), 0);
    EXPECT_EQ(ctl.fontCount(), 0);
}

TEST_F(FontControl, ThePrinterContextIsSharedByAllInstances) {
    loadBar();
    ControlHost& host = ctl.host();
    CcInstance second = host.createInstance();
    ASSERT_NE(second, 0u);
    ASSERT_EQ(host.setProperty(second, 5, 0), CC_OK);
    fonttest::setDeviceLine(",,,");
    // Assigning IsScreen of the second instance re-opens the one context both read.
    ASSERT_EQ(host.setProperty(second, 5, 0), CC_OK);
    EXPECT_EQ(ctl.fontCount(), 0);
}

TEST_F(FontControl, TheWindowContextIsReleasedAfterEachRead) {
    loadBar();
    ControlHost& host = ctl.host();
    const std::size_t before = host.windowDCsGiven();
    ctl.fontCount();
    ctl.fontName(0);
    EXPECT_EQ(host.windowDCsGiven(), before) << "the printer needs no window context";

    ctl.setIsScreen(true);
    const long n = ctl.fontCount();
    EXPECT_EQ(host.liveWindowDCs(), 0u);
    for (int i = -1; i <= n; ++i) {
        ctl.fontName(i);
        EXPECT_EQ(host.liveWindowDCs(), 0u) << i;
    }
    EXPECT_EQ(host.windowDCsGiven(), before + 1 + static_cast<std::size_t>(n) + 2);
}

TEST_F(FontControl, HostStringsDoNotLeak) {
    loadBar();
    ControlHost& host = ctl.host();
    readAll(ctl);
    EXPECT_EQ(host.liveStrings(), 0u);

    // A raw request leaves the handle with the host until it is freed or the instance goes.
    CcPropertyRequest req{};
    req.index = 0;
    ASSERT_EQ(host.sendMessage(ctl.instance(), CC_MSG_GET_PROPERTY, 6, reinterpret_cast<std::intptr_t>(&req)), 0);
    ASSERT_EQ(host.liveStrings(), 1u);
    EXPECT_EQ(host.stringText(static_cast<CcString>(req.value)), ctl.fontName(0));
    req.index = -1;
    ASSERT_EQ(host.sendMessage(ctl.instance(), CC_MSG_GET_PROPERTY, 6, reinterpret_cast<std::intptr_t>(&req)), 0);
    EXPECT_EQ(host.stringText(static_cast<CcString>(req.value)), "");
    EXPECT_EQ(host.liveStrings(), 2u);
    host.unload();
    EXPECT_EQ(host.liveStrings(), 0u);
}

TEST_F(FontControl, DestroyingAnInstanceFreesItsStrings) {
    loadBar();
    ControlHost& host = ctl.host();
    CcInstance other = host.createInstance();
    CcPropertyRequest req{};
    for (CcInstance inst : {ctl.instance(), other}) {
        ASSERT_EQ(host.sendMessage(inst, CC_MSG_GET_PROPERTY, 6, reinterpret_cast<std::intptr_t>(&req)), 0);
    }
    ASSERT_EQ(host.liveStrings(), 2u);
    host.destroyInstance(other);
    EXPECT_EQ(host.liveStrings(), 1u);
}

struct RenameCase {
    const char* file;      // an extra font of the test world
    const char* expected;  // UTF-8
    friend void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.file << " -> " << c.expected; }
};

class Renaming : public FontControl, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(Renaming, OldFaceNamesComeBackUnderTheirNewNames) {
    // The font is added to the world for this case only. "MS Sans Serif" and "MS Serif" are
    // there already: a renamed face is listed beside them, and counted.
    ASSERT_TRUE(FcConfigAppFontAddFile(
        nullptr, reinterpret_cast<const FcChar8*>(fonttest::FontWorld::extraFile(GetParam().file).c_str())));
    loadBar();
    auto names = sortedUtf8(readAll(ctl));
    FcConfigAppFontClear(nullptr);
    auto expected = fonttest::expectedNames();
    expected.push_back(GetParam().expected);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(AnyCase, Renaming,
                         ::testing::Values(RenameCase{"helv1.ttf", "MS Sans Serif"},
                                           RenameCase{"helv2.ttf", "MS Sans Serif"},
                                           RenameCase{"helv3.ttf", "MS Sans Serif"},
                                           RenameCase{"helv4.ttf", "MS Sans Serif"}, RenameCase{"tms1.ttf", "MS Serif"},
                                           RenameCase{"tms2.ttf", "MS Serif"}, RenameCase{"tms3.ttf", "MS Serif"},
                                           RenameCase{"tms4.ttf", "MS Serif"}, RenameCase{"other1.ttf", "Helve"},
                                           RenameCase{"other2.ttf", "Hel"}, RenameCase{"other3.ttf", "TmsRmn"},
                                           RenameCase{"other4.ttf", "Tms Rmn Bold"},
                                           RenameCase{"other5.ttf", "ヘルブ"}),
                         [](const auto& info) {
                             std::string n = info.param.file;
                             return n.substr(0, n.find('.'));
                         });

TEST_F(FontControl, MessagesTheControlLeavesReachDefaultProcessing) {
    loadBar();
    ControlHost& host = ctl.host();
    struct Call {
        CcInstance inst;
        CcWindow window;
        std::uint16_t msg, wp;
        std::intptr_t lp;
    };
    std::vector<Call> calls;
    host.setDefaultProcessing([&](CcInstance i, CcWindow w, std::uint16_t m, std::uint16_t wp, std::intptr_t lp) {
        calls.push_back({i, w, m, wp, lp});
        return static_cast<std::int32_t>(0x7A000000 + m * 16 + wp);
    });
    CcPropertyRequest req{};
    const auto lp = reinterpret_cast<std::intptr_t>(&req);
    struct Msg {
        std::uint16_t msg, wp;
        std::intptr_t lp;
    };
    // Other messages, reads of other properties, assignments of anything but IsScreen and Fonts.
    const std::vector<Msg> left = {{0x0001, 0, 0},  {0x0400, 9, 123456}, {0x1003, 0, lp},     {0x1003, 2, lp},
                                   {0x1003, 4, lp}, {0x1003, 8, lp},     {0x1003, 65535, lp}, {0x1005, 7, lp},
                                   {0x1005, 3, lp}, {0x1005, 8, lp},     {0x1004, 5, lp},     {0x1006, 6, lp}};
    for (const Msg& m : left) {
        calls.clear();
        std::int32_t r = host.sendMessage(ctl.instance(), m.msg, m.wp, m.lp);
        EXPECT_EQ(r, static_cast<std::int32_t>(0x7A000000 + m.msg * 16 + m.wp)) << std::hex << m.msg << " " << m.wp;
        ASSERT_EQ(calls.size(), 1u) << std::hex << m.msg << " " << m.wp;
        EXPECT_EQ(calls[0].inst, ctl.instance());
        EXPECT_EQ(calls[0].window, host.windowOf(ctl.instance()));
        EXPECT_EQ(calls[0].msg, m.msg);
        EXPECT_EQ(calls[0].wp, m.wp);
        EXPECT_EQ(calls[0].lp, m.lp);
    }
    // The ones it handles never get there.
    calls.clear();
    for (std::uint16_t wp : {5, 6, 7}) EXPECT_EQ(host.sendMessage(ctl.instance(), 0x1003, wp, lp), 0);
    for (std::uint16_t wp : {5, 6}) EXPECT_EQ(host.sendMessage(ctl.instance(), 0x1005, wp, lp), 0);
    EXPECT_TRUE(calls.empty());
    host.setDefaultProcessing(nullptr);
}

TEST_F(FontControl, TheHostKeepsTheStandardPropertiesAndReportsUnknownOnes) {
    loadBar();
    ControlHost& host = ctl.host();
    CcPropertyRequest req{};
    const auto lp = reinterpret_cast<std::intptr_t>(&req);
    // Sent to the control, left to the host's own default processing: the stored position.
    ASSERT_EQ(host.sendMessage(ctl.instance(), CC_MSG_GET_PROPERTY, 2, lp), CC_OK);
    EXPECT_EQ(req.value, 3120);
    ASSERT_EQ(host.sendMessage(ctl.instance(), CC_MSG_GET_PROPERTY, 3, lp), CC_OK);
    EXPECT_EQ(req.value, 360);
    EXPECT_EQ(host.sendMessage(ctl.instance(), CC_MSG_GET_PROPERTY, 8, lp), CC_ERR_PROPERTY_NOT_FOUND);
    std::int32_t v = 0;
    EXPECT_EQ(host.getProperty(ctl.instance(), 8, v), CC_ERR_PROPERTY_NOT_FOUND);
    EXPECT_EQ(host.getProperty(ctl.instance() + 0x10000, 7, v), CC_ERR_NO_INSTANCE);
}

TEST_F(FontControl, UnloadingWithoutAPrinterContextIsHarmless) {
    fonttest::setDeviceLine(",,,");
    {
        ControlHost host;
        ASSERT_TRUE(host.load(core::ExecutableDirectory() / customcontrol::kFontLibraryFile));
        host.unload();  // no instance, no context
        host.unload();
        EXPECT_FALSE(host.loaded());
    }
    loadBar();  // IsScreen assigned, but no context could be opened
    ctl.host().unload();
    EXPECT_EQ(ctl.fontCount(), 0);
    // Loading again starts with no context of the earlier run.
    fonttest::setDeviceLine(fonttest::kPdfLine);
    FontListControl again;
    ASSERT_TRUE(again.loadFor(core::ExecutableDirectory(), messages));
    EXPECT_EQ(again.fontCount(), static_cast<long>(fonttest::expectedNames().size()));
}

class BrokenLibrary : public ::testing::Test {
protected:
    // The message shown, and an empty list.
    void expectReported(const std::string& reason) {
        fusen_test::ScriptedMessageBoxes messages;
        FontListControl bar;
        EXPECT_FALSE(bar.loadFor(dir, messages));
        EXPECT_FALSE(bar.loaded());
        EXPECT_EQ(bar.fontCount(), 0);
        EXPECT_EQ(bar.fontName(0), "");
        bar.setIsScreen(true);
        EXPECT_EQ(bar.fontCount(), 0);
        ASSERT_EQ(messages.shown().size(), 1u);
        const auto& m = messages.shown()[0];
        EXPECT_EQ(m.captionUtf8(), "ﾌｾﾝﾊﾞﾝ");
        EXPECT_EQ(m.icon, core::MsgIcon::Exclamation);
        EXPECT_EQ(m.buttons, core::MsgButtons::Ok);
        EXPECT_NE(m.textUtf8().find("フォントライブラリを読み込めません"), std::string::npos) << m.textUtf8();
        EXPECT_NE(m.textUtf8().find((dir / customcontrol::kFontLibraryFile).string()), std::string::npos)
            << m.textUtf8();
        EXPECT_NE(m.textUtf8().find(reason), std::string::npos) << m.textUtf8();
    }

    fusen_test::TempDir dir{"fusen-lib"};
};

TEST_F(BrokenLibrary, MissingFileIsReported) { expectReported("ファイルがありません"); }

TEST_F(BrokenLibrary, FileThatIsNoLibraryIsReported) {
    std::ofstream(dir / customcontrol::kFontLibraryFile) << "not a library";
    expectReported("libFONT.so");
}

TEST_F(BrokenLibrary, LibraryWithoutTheEntryPointsIsReported) {
    std::filesystem::copy_file(core::ExecutableDirectory() / "libfusen_not_a_control.so",
                               dir / customcontrol::kFontLibraryFile);
    expectReported("VBINITCC");
}

TEST_F(BrokenLibrary, LibraryThatRegistersNoClassIsReported) {
    std::filesystem::copy_file(core::ExecutableDirectory() / "libfusen_refusing_control.so",
                               dir / customcontrol::kFontLibraryFile);
    expectReported("クラスを登録できませんでした");
}

}  // namespace
