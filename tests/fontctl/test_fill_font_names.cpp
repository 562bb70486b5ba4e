// Filling a font-name list from the control bar's font list control, with the FONT library
// loaded from the program's folder and the test world's fonts.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <QApplication>
#include <QComboBox>

#include "core/paths.h"
#include "customcontrol/control_host.h"
#include "forms/text/dialog_routines.h"
#include "platform/qt/qt_text.h"
#include "sjis/sjis.h"
#include "tests/fontctl/font_fixture.h"
#include "tests/support/fixed_services.h"
#include "tests/support/qt_app.h"

namespace {

// The initialiser runs before main, so the environment is registered before any test starts.
// GoogleTest owns the object from then on, and the constant exists only to make the call happen.
const auto* const kWorld = ::testing::AddGlobalTestEnvironment(new fonttest::FontWorld);

// Each test starts with a loaded control and with its whole list copied into names, which serves
// as the reference for what the combo box must hold.
class FillFontNamesTest : public ::testing::Test {
protected:
    // Runs once, before the first SetUp, so the extra font is already known when a control lists
    // its fonts.
    static void SetUpTestSuite() {
        // "Helv" is listed as "MS Sans Serif", beside the real one: two equal names.
        ASSERT_TRUE(FcConfigAppFontAddFile(
            nullptr, reinterpret_cast<const FcChar8*>(fonttest::FontWorld::extraFile("helv1.ttf").c_str())));
        fusen_test::ensureQtApp();
    }
    // Drops all application fonts of the current fontconfig configuration, not just the one added
    // above.
    static void TearDownTestSuite() { FcConfigAppFontClear(nullptr); }

    void SetUp() override {
        // Must come before loadFor: the printer context is opened during loading, and a line set
        // later goes unseen until IsScreen is assigned again.
        fonttest::setDeviceLine(fonttest::kPdfLine);
        ASSERT_TRUE(fntCtl.loadFor(core::ExecutableDirectory(), messages));
        for (long i = 0; i < fntCtl.fontCount(); ++i) names.push_back(fntCtl.fontName(static_cast<int>(i)));
        // The one extra name is the second "MS Sans Serif", from helv1.ttf.
        ASSERT_EQ(names.size(), fonttest::expectedNames().size() + 1);
    }
    void TearDown() override { fonttest::setDeviceLine(nullptr); }

    // Every name appended in the control's order, after what the list held before.
    void expectAllAppended(const QComboBox& list, int before) {
        // A wrong count leaves only this helper, before the loop can read past the end; the
        // calling test carries on.
        ASSERT_EQ(list.count(), before + static_cast<int>(names.size()));
        for (std::size_t i = 0; i < names.size(); ++i)
            EXPECT_EQ(list.itemText(before + static_cast<int>(i)), platform::toQt(names[i])) << i;
    }

    fusen_test::ScriptedMessageBoxes messages;
    customcontrol::FontListControl fntCtl;
    std::vector<std::string> names;  // Shift-JIS, as the control gives them
};

TEST_F(FillFontNamesTest, OfSeveralEqualNamesTheLastIsSelected) {
    const std::string wanted = sjis::lit("MS Sans Serif");
    int first = -1, last = -1;
    // The first match goes to first and each later one overwrites last: matches at 3 and 7 give 3
    // and 7, while a single match leaves last at -1 and fails the check below.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == wanted) (first < 0 ? first : last) = static_cast<int>(i);
    ASSERT_GE(first, 0);
    ASSERT_GT(last, first) << "the world lists \"MS Sans Serif\" twice";

    QComboBox list;
    forms::FillFontNames(&list, wanted, fntCtl);
    expectAllAppended(list, 0);
    // Both entries read the same, so only the index tells them apart.
    EXPECT_EQ(list.currentIndex(), last);
}

TEST_F(FillFontNamesTest, SelectsByTheExactBytesOfTheName) {
    struct Case {
        std::string wanted;
        const char* selectedUtf8;  // nullptr: nothing selected
    };
    const std::vector<Case> cases = {
        {sjis::lit("テスト明朝"), "テスト明朝"},
        {sjis::lit("Dup"), "Dup"},
        {"テスト明朝", nullptr},                // the UTF-8 bytes are another name
        {sjis::lit("ms sans serif"), nullptr},  // case counts
        {sjis::lit("Multi Second"), nullptr},   // only a face's first name is listed
        {sjis::lit("Helv"), nullptr},           // listed under its new name
        {sjis::lit("Not Installed"), nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(sjis::toUtf8(c.wanted));
        // A fresh list for each case, so no selection carries over from the one before.
        QComboBox list;
        forms::FillFontNames(&list, c.wanted, fntCtl);
        expectAllAppended(list, 0);
        if (c.selectedUtf8)
            EXPECT_EQ(list.currentText(), QString::fromUtf8(c.selectedUtf8));
        else
            EXPECT_EQ(list.currentIndex(), -1);
    }
}

TEST_F(FillFontNamesTest, AppendsAfterWhatTheListHolds) {
    QComboBox list;
    list.addItem("(keep)");
    list.setCurrentIndex(0);
    forms::FillFontNames(&list, sjis::lit("Dup"), fntCtl);
    expectAllAppended(list, 1);
    EXPECT_EQ(list.itemText(0), "(keep)");
    EXPECT_EQ(list.currentText(), "Dup");

    // The list still holds "Dup" from the first call, selected until now.
    forms::FillFontNames(&list, sjis::lit("Not Installed"), fntCtl);
    EXPECT_EQ(list.currentIndex(), -1) << "an earlier selection does not stay";
}

TEST_F(FillFontNamesTest, WithoutPrinterOrLibraryTheListStaysEmpty) {
    fonttest::setDeviceLine(",,,");
    // The assignment makes the control re-open its printer context, now with a line that names no
    // printer.
    fntCtl.setIsScreen(false);
    QComboBox list;
    forms::FillFontNames(&list, sjis::lit("MS Sans Serif"), fntCtl);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.currentIndex(), -1);

    customcontrol::FontListControl none;
    // The load fails, and a control without its library reports zero fonts, so the same list gains
    // nothing.
    EXPECT_FALSE(none.loadFor(std::filesystem::path(FUSEN_TEST_BIN_DIR) / "no-such-folder", messages));
    forms::FillFontNames(&list, sjis::lit("MS Sans Serif"), none);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.currentIndex(), -1);
}

}  // namespace
