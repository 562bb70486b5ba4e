/*
 * Matches the arguments against two tables, the program's own options and those of Qt, and runs
 * the first of its own that it meets. The program's table also feeds the usage text, so a new row
 * is both recognised and listed by --help. A handler gets the two streams and the value, and its
 * result goes straight back to the caller.
 */
#include "app/command_line.h"

#include <algorithm>

#include "app/autostart_option.h"
#include "core/title.h"

namespace app {
namespace {

// The flush comes before the test because a buffered stream may notice a full disk or closed
// output only when it writes. Without it, --help could return 0 with its text lost.
std::optional<int> printed(const OptionOutput& io, const std::string& text) {
    io.out << text;
    io.out.flush();
    if (io.out) return 0;
    io.err << "fusenban: 出力を書き込めません。\n";
    return 1;
}

std::optional<int> printUsage(const OptionOutput& io, std::string_view) { return printed(io, UsageText()); }

std::optional<int> printVersion(const OptionOutput& io, std::string_view) { return printed(io, VersionText()); }

std::optional<int> switchAutostart(const OptionOutput& io, std::string_view value) {
    return AutostartOption(value, io.out, io.err);
}

constexpr CommandLineOption kOptions[] = {
    {"--help", "-h", "", "この説明を表示して終了します。", printUsage},
    {"--version", "", "", "版数を表示して終了します。", printVersion},
    {"--autostart", "", "on|off", "ログイン時に起動するか (on)、しないか (off) を設定して終了します。",
     switchAutostart},
};

// The options Qt takes itself (QGuiApplication, QApplication and the X11 platform), written with
// one dash or two; an argument that is none of these and none of the program's is a mistake.
struct QtOption {
    std::string_view name;  // without its dash
    // Decides whether the argument after a bare name is skipped as its value.
    bool takesValue;
};
constexpr QtOption kQtOptions[] = {
    {"platform", true},
    {"platformpluginpath", true},
    {"platformtheme", true},
    {"plugin", true},
    {"qwindowgeometry", true},
    {"geometry", true},
    {"qwindowtitle", true},
    {"title", true},
    {"qwindowicon", true},
    {"icon", true},
    {"session", true},
    {"display", true},
    {"name", true},
    {"style", true},
    {"stylesheet", true},
    {"qmljsdebugger", true},
    {"reverse", false},
    {"widgetcount", false},
    {"sync", false},
    {"nograb", false},
    {"dograb", false},
    {"testability", false},
};

// The Qt option that `arg` is, if it is one.
const QtOption* qtOption(std::string_view arg, bool& valueAttached) {
    // Both spellings are cut to the same name: "--display" and "-display" become "display".
    if (arg.starts_with("--")) arg.remove_prefix(1);
    if (!arg.starts_with("-")) return nullptr;
    arg.remove_prefix(1);
    const std::size_t eq = arg.find('=');
    valueAttached = eq != std::string_view::npos;
    // Without "=" the position is npos, and substr then takes the whole argument. A flag given a
    // value, such as "-sync=1", finds no row and ends up refused as unknown.
    const std::string_view name = arg.substr(0, eq);
    for (const QtOption& o : kQtOptions)
        if (o.name == name && (o.takesValue || !valueAttached)) return &o;
    return nullptr;
}

// Four blanks stand in for "-h, ", so the long names line up.
std::string optionColumn(const CommandLineOption& o) {
    std::string s = o.shortName.empty() ? "    " : std::string(o.shortName) + ", ";
    s += o.name;
    if (!o.valueName.empty()) s += " " + std::string(o.valueName);
    return s;
}

}  // namespace

std::span<const CommandLineOption> ProgramOptions() { return kOptions; }

std::string VersionText() { return std::string(core::kTitleUtf8) + " " + std::string(core::kVersionUtf8) + "\n"; }

std::string UsageText(std::span<const CommandLineOption> options) {
    std::size_t width = 0;
    // Widths count bytes, which equal screen columns only while names and value names are ASCII.
    // "--autostart on|off" sets 22 here.
    for (const CommandLineOption& o : options) width = std::max(width, optionColumn(o).size());
    std::string s = VersionText() + "デスクトップに付箋のメモを貼るプログラムです。\n\n";
    s += "使い方: fusenban [オプション]\n\n";
    for (const CommandLineOption& o : options) {
        const std::string column = optionColumn(o);
        // The subtraction cannot wrap, since width is the maximum over the same rows. "-h, --help"
        // has 10 bytes and gets 22 - 10 + 2 = 14 blanks.
        s += "  " + column + std::string(width - column.size() + 2, ' ') + std::string(o.description) + "\n";
    }
    s += "\nオプションを付けずに起動すると、コントロール画面とメモを表示します。\n"
         "使い方の説明は、どの画面でも F1 キーで表示できます。\n";
    return s;
}

std::optional<int> RunOptions(std::span<const CommandLineOption> options, int argc, const char* const* argv,
                              std::ostream& out, std::ostream& err) {
    const OptionOutput io{out, err};
    // A negative argc must not reach the cast, where it would become a huge size.
    const std::span<const char* const> args(argv, argc > 0 ? static_cast<std::size_t>(argc) : 0);
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i] ? args[i] : "";
        bool valueAttached = false;
        if (const QtOption* qt = qtOption(arg, valueAttached)) {
            // In "-display :0 --help" this steps over ":0", and --help still runs. If the value is
            // missing at the end, the loop just stops.
            if (qt->takesValue && !valueAttached) ++i;  // Qt takes the next argument as the value
            continue;
        }
        bool known = false;
        for (const CommandLineOption& o : options) {
            // Without the test for an empty short name, an empty argument would match each row
            // that has none.
            const bool named = arg == o.name || (!o.shortName.empty() && arg == o.shortName);
            // The length test keeps the index in range: "--autostart=on" has "=" at position 11,
            // the length of the name.
            const bool withEquals = !o.valueName.empty() && arg.size() > o.name.size() &&
                                    arg.substr(0, o.name.size()) == o.name && arg[o.name.size()] == '=';
            if (!named && !withEquals) continue;
            known = true;
            if (o.valueName.empty()) return o.run(io, {});
            if (withEquals) return o.run(io, arg.substr(o.name.size() + 1));
            // The next argument is taken whatever it looks like: "--autostart --help" passes
            // "--help" as the value, which AutostartOption refuses with 2.
            if (i + 1 < args.size() && args[i + 1]) return o.run(io, args[i + 1]);
            err << "fusenban: " << o.name << " には " << o.valueName << " のどれかを続けてください。\n";
            return 2;
        }
        if (!known) {
            // Started anyway, a mistyped option (--autostrt on) would seem to have done its work.
            err << "fusenban: 「" << arg << "」というオプションはありません (使い方は fusenban --help)。\n";
            return 2;
        }
    }
    return std::nullopt;
}

}  // namespace app
