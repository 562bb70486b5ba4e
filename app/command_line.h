// The options of the command line, as one table: each option is a row with its names, the value
// it takes, the line the usage text shows for it, and what it does. An option that does its work
// and ends (--help, --version) runs before anything of the program starts: no window, no display,
// no lock and no file. Qt's own options (-display, -session, -platform …) pass on to the program
// unchanged; any other argument is refused (status 2) before anything starts.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace app {

struct OptionOutput {
    std::ostream& out;  // what the option was asked for
    std::ostream& err;  // what went wrong
};

struct CommandLineOption {
    std::string_view name;         // "--help"
    std::string_view shortName;    // "-h", or empty
    std::string_view valueName;    // what an option with a value takes ("on|off"); empty for none
    std::string_view description;  // the usage line, UTF-8
    // Does the option's work: the exit status when the program ends after it, nothing when the
    // program is to start as usual.
    std::optional<int> (*run)(const OptionOutput& io, std::string_view value);
};

// The program's options.
std::span<const CommandLineOption> ProgramOptions();

// Runs the first option of `options` found among the arguments (argv[0] is the program), passing
// over Qt's options. Nothing: start the program. A number: end at once with that status. A value
// is given as "--name value" or "--name=value"; one that is missing is an error (status 2), and so
// is an argument that is neither Qt's nor in `options`, when it comes before the first option.
std::optional<int> RunOptions(std::span<const CommandLineOption> options, int argc, const char* const* argv,
                              std::ostream& out, std::ostream& err);
inline std::optional<int> RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    return RunOptions(ProgramOptions(), argc, argv, out, err);
}

// What --help prints for a table of options, and what --version prints (UTF-8, as a terminal
// shows it).
std::string UsageText(std::span<const CommandLineOption> options = ProgramOptions());
std::string VersionText();

}  // namespace app
