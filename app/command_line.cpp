/*
 * Matches the arguments against a table of options and runs the function of the first one that
 * fits, whose result decides whether the program goes on. The usage text is built from the same
 * table, so a new row is both recognised and explained without further code.
 */
#include "app/command_line.h"

#include <algorithm>

#include "app/autostart_option.h"
#include "core/title.h"

namespace app {
namespace {

std::optional<int> printed(const OptionOutput& io, const std::string& text) {
    io.out << text;
    // Flushing pushes buffered text out now, so a failed write shows in the stream's state before
    // status 0 is returned.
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

std::string optionColumn(const CommandLineOption& o) {
    // Four spaces take the place of "-h, ", so the long names line up whether or not there is a
    // short one.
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
    // The widest column sets the width for all rows: "    --autostart on|off" has 22 bytes and
    // "-h, --help" 10, so the latter gets 12 + 2 spaces. The subtraction below cannot wrap, since
    // the maximum is taken over the same options.
    for (const CommandLineOption& o : options) width = std::max(width, optionColumn(o).size());
    std::string s = VersionText() + "デスクトップに付箋のメモを貼るプログラムです。\n\n";
    s += "使い方: fusenban [オプション]\n\n";
    for (const CommandLineOption& o : options) {
        const std::string column = optionColumn(o);
        s += "  " + column + std::string(width - column.size() + 2, ' ') + std::string(o.description) + "\n";
    }
    s += "\nオプションを付けずに起動すると、コントロール画面とメモを表示します。\n"
         "使い方の説明は、どの画面でも F1 キーで表示できます。\n";
    return s;
}

std::optional<int> RunOptions(std::span<const CommandLineOption> options, int argc, const char* const* argv,
                              std::ostream& out, std::ostream& err) {
    const OptionOutput io{out, err};
    // An argc of zero or less gives an empty span, and the loop then does nothing.
    const std::span<const char* const> args(argv, argc > 0 ? static_cast<std::size_t>(argc) : 0);
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i] ? args[i] : "";
        for (const CommandLineOption& o : options) {
            const bool named = arg == o.name || (!o.shortName.empty() && arg == o.shortName);
            // The length is tested first, so the index of '=' stays inside the argument. For
            // "--autostart=on" the name has 11 bytes, '=' is at 11 and the value starts at 12;
            // "--autostart=" passes an empty value on to the option.
            const bool withEquals = !o.valueName.empty() && arg.size() > o.name.size() &&
                                    arg.substr(0, o.name.size()) == o.name && arg[o.name.size()] == '=';
            if (!named && !withEquals) continue;
            if (o.valueName.empty()) return o.run(io, {});
            if (withEquals) return o.run(io, arg.substr(o.name.size() + 1));
            // The next argument is taken as the value whatever it looks like, even when it begins
            // with dashes.
            if (i + 1 < args.size() && args[i + 1]) return o.run(io, args[i + 1]);
            err << "fusenban: " << o.name << " には " << o.valueName << " のどれかを続けてください。\n";
            return 2;
        }
    }
    return std::nullopt;
}

}  // namespace app
