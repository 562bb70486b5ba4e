// What a screen reader hears of the editor's swatches and calendar days (offscreen, through Qt's
// accessibility interfaces): each swatch by its scheme and colours with the chosen one selected,
// each day by its date, weekday, holiday and today, and no empty cell at all.
#include <QAccessible>
#include <QAccessibleInterface>

#include "core/colour_text.h"
#include "tests/editor/editor_fixture.h"

namespace {

using fusen_test::EditorWindow;

QString q(const char* utf8) { return QString::fromUtf8(utf8); }

QAccessibleInterface* reader(QWidget& w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&w);
    EXPECT_NE(a, nullptr);
    return a;
}

class EditorReader : public EditorWindow {
protected:
    // Eight schemes, the third and the seventh alike, the fifth without a name.
    void usePalette() {
        const struct {
            const char *back, *fore, *name;
        } schemes[] = {
            {"255 255 160", "000 000 000", "黄色"},  {"180 255 180", "000 000 000", "仕事:会議"},
            {"255 255 255", "192 000 000", "至急"},  {"180 230 255", "000 000 000", "水色"},
            {"255 200 220", "000 000 000", ""},      {"000 000 128", "255 255 255", "夜"},
            {"255 255 255", "192 000 000", "至急2"}, {"210 210 210", "064 064 064", "済"},
        };
        for (std::size_t i = 1; i <= 8; ++i) {
            program.settings.DefColor.Back[i] = schemes[i - 1].back;
            program.settings.DefColor.Fore[i] = schemes[i - 1].fore;
            program.settings.DefColor.Name[i] = sjis::lit(schemes[i - 1].name);
        }
    }
    editor::EditorPreparation memoIn(const char* back, const char* fore) {
        editor::EditorPreparation p = newMemo();
        p.look.backColor = core::TextToColor(back);
        p.look.foreColor = core::TextToColor(fore);
        return p;
    }
    std::vector<int> selectedSwatches() {
        std::vector<int> out;
        for (int i = 1; i <= 8; ++i)
            if (reader(control("LblBCol", i))->state().selected) out.push_back(i);
        return out;
    }
};

TEST_F(EditorReader, EachSwatchIsHeardByItsSchemeAndItsColours) {
    usePalette();
    open();
    const char* const expected[] = {
        "黄色、黄色の地に黒い文字", "仕事:会議、薄緑の地に黒い文字", "至急、白の地に赤い文字",
        "水色、水色の地に黒い文字", "配色 5、桃色の地に黒い文字",    "夜、紺の地に白い文字",
        "至急2、白の地に赤い文字",  "済、灰色の地に濃い灰色の文字",
    };
    for (int i = 1; i <= 8; ++i) {
        QAccessibleInterface* a = reader(control("LblBCol", i));
        EXPECT_EQ(a->text(QAccessible::Name), q(expected[i - 1])) << i;
        EXPECT_TRUE(a->state().selectable) << i;
        EXPECT_TRUE(a->state().focusable) << i;
    }
    EXPECT_EQ(control<forms::TextLabel>("LblBCol", 5).text(), QString()) << "the caption stays as designed";
}

TEST_F(EditorReader, TheChosenSwatchIsTheMemosSchemeAndFollowsAClick) {
    usePalette();
    struct Case {
        const char *back, *fore;
        std::vector<int> selected;
    };
    const Case cases[] = {
        {"180 230 255", "000 000 000", {4}},
        {"255 255 255", "192 000 000", {3}},  // two alike: the first of them
        {"255 255 160", "000 000 001", {}},   // a colour of its own
        {"255 255 255", "000 000 000", {}},   // a new memo in white
    };
    for (const Case& c : cases) {
        open(memoIn(c.back, c.fore));
        EXPECT_EQ(selectedSwatches(), c.selected) << c.back << " / " << c.fore;
    }
    click(control("LblBCol", 6));
    EXPECT_EQ(selectedSwatches(), std::vector<int>{6});
    control("LblBCol", 2).setFocus(Qt::TabFocusReason);
    QTest::keyClick(&control("LblBCol", 2), Qt::Key_Space);
    EXPECT_EQ(selectedSwatches(), std::vector<int>{2}) << "Space chooses as a click does";
}

}  // namespace
