// The command line's table of options: --help and --version answer and end, everything else
// starts the program (Qt's own arguments pass on), and an option with a value reads it in both
// forms.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// What one call of run left behind. An empty status means that no option ended the program, so it
// would go on to start; a number is the exit status.
struct Outcome {
    std::optional<int> status;
    std::string out, err;
};

// Puts the program's name in front, so tests list only the arguments after it; args is taken by
// value because of that insertion.
Outcome run(std::vector<const char*> args, std::span<const app::CommandLineOption> options = app::ProgramOptions()) {
    args.insert(args.begin(), "fusenban");
    std::ostringstream out, err;
    Outcome r;
    // The vector has no null pointer at its end as main's argv does, so the count is the only
    // limit for reading it.
    r.status = app::RunOptions(options, static_cast<int>(args.size()), args.data(), out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

TEST(CommandLine, HelpAndVersionAnswerAndEndEverythingElseStartsTheProgram) {
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "ﾌｾﾝﾊﾞﾝ 2.7\n");

    for (const char* help : {"--help", "-h"}) {
        const Outcome r = run({"-display", ":1", help, "--version"});  // the first option of the table wins
        EXPECT_EQ(r.status, 0) << help;
        EXPECT_EQ(r.out, app::UsageText()) << help;
        EXPECT_TRUE(r.err.empty());
    }
    const std::string usage = app::UsageText();
    EXPECT_TRUE(usage.starts_with("ﾌｾﾝﾊﾞﾝ 2.7\n")) << usage;
    // The long names line up: "-h, " takes four columns after an indent of two, so an option
    // without a short form is indented by six.
    EXPECT_NE(usage.find("  -h, --help"), std::string::npos) << usage;
    EXPECT_NE(usage.find("      --version"), std::string::npos) << usage;

    // In the last row --help is the value of -qwindowtitle and must not print the usage.
    for (const std::vector<const char*>& args : {std::vector<const char*>{},
                                                 {"-session", "1234"},
                                                 {"-platform", "xcb"},
                                                 {"--platform", "offscreen"},
                                                 {"-display", ":1", "-reverse"},
                                                 {"-style=fusion"},
                                                 {"-qwindowtitle", "--help"}}) {
        const Outcome r = run(args);
        EXPECT_EQ(r.status, std::nullopt) << (args.empty() ? "" : args[0]);
        EXPECT_TRUE(r.out.empty() && r.err.empty());
    }
}

// A mistyped option must not start the program as if it had done its work: it is named, with a
// pointer to --help, and nothing starts. Qt's options and their values are no mistakes.
TEST(CommandLine, AnUnknownArgumentIsNamedAndEndsWithStatusTwo) {
    struct Case {
        std::vector<const char*> args;
        const char* named;
    };
    // -reverse passes on its own in the test above but not with a value attached, and in the last
    // row the unknown argument wins over --help, so the status is 2 and no usage is printed.
    const Case cases[] = {
        {{"--autostrt", "on"}, "--autostrt"},
        {{"--bogus"}, "--bogus"},
        {{"--helpx"}, "--helpx"},
        {{"help"}, "help"},
        {{"-display", ":1", "-x"}, "-x"},
        {{"-reverse=1"}, "-reverse=1"},
        {{"--"}, "--"},
        {{"--bogus", "--help"}, "--bogus"},
    };
    for (const Case& c : cases) {
        const Outcome r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.named;
        EXPECT_EQ(r.err, std::string("fusenban: 「") + c.named +
                             "」というオプションはありません (使い方は fusenban --help)。\n");
        EXPECT_TRUE(r.out.empty()) << c.named;
    }
}

TEST(CommandLine, OutputThatCannotBeWrittenIsAnError) {
    std::ostringstream out, err;
    // With badbit set every write to out fails, so the status becomes 1 instead of the usual 0 of
    // --version.
    out.setstate(std::ios::badbit);
    const char* args[] = {"fusenban", "--version"};
    EXPECT_EQ(app::RunCommandLine(2, args, out, err), 1);
    EXPECT_NE(err.str().find("書き込めません"), std::string::npos);
}

std::string given;
// Returns 7, while the rows that must not get here expect 2 or no status, so a 7 proves that this
// handler ran and its result came through.
std::optional<int> remember(const app::OptionOutput&, std::string_view value) {
    given = value;
    return 7;
}

TEST(CommandLine, AnOptionWithAValueTakesItInBothFormsAndWantsOne) {
    const app::CommandLineOption table[] = {{"--mode", "", "on|off", "切り替えます。", remember}};
    // "--mode=" carries an empty value and reaches the handler, while "--mode" alone has none and
    // ends with 2. -display passes although this table does not list it.
    struct Case {
        std::vector<const char*> args;
        std::optional<int> status;
        std::string value;
    } cases[] = {
        {{"--mode", "on"}, 7, "on"}, {{"--mode=off"}, 7, "off"}, {{"--mode="}, 7, ""},
        {{"--modes"}, 2, ""},        {{"--mode"}, 2, ""},        {{"-display", ":0"}, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        given.clear();
        const Outcome r = run(c.args, table);
        EXPECT_EQ(r.status, c.status) << c.args[0];
        EXPECT_EQ(given, c.value) << c.args[0];
        // --modes ends with 2 as well, but as an unknown name, so the hint is looked for only
        // after the bare --mode. The string_view makes this compare text, not pointers.
        if (c.status == 2 && c.args[0] == std::string_view("--mode")) {
            EXPECT_NE(r.err.find("--mode には on|off"), std::string::npos) << r.err;
        }
    }
    EXPECT_NE(app::UsageText(table).find("  --mode on|off  切り替えます。"), std::string::npos)
        << app::UsageText(table);
}

}  // namespace
