// The command line's reading: the minutes as its first argument, then the options of one table.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tarvik {

/// One option of the command line, as it is read and as the help lists it.
struct CommandLineOption {
    std::string_view name;  // with its "--"
    std::string_view value; // the value's name in the help ("文件"); empty: it takes no value
    std::string_view help;  // a line break in it goes on in the explanations' column
};

/// Tarvik's options, in the order the help lists them.
inline constexpr auto kCommandLineOptions = std::to_array<CommandLineOption>({
    // "lists these explanations and exits, opening no window"
    {"--help", "", "列出这些说明后退出，不打开窗口"},
    // "reads the settings of [main], [stage] and [exam] (an exam's) from FILE and never writes
    // it; OK still saves into config.ini"
    {"--exam", "文件",
     "从文件读取 [main]、[stage]、[exam] 的设置（考试用），\n"
     "不写入它；按“确定”仍保存到 config.ini"},
});

/// A start: the first argument unless it is an option (the minutes, as ResolveStartup reads
/// them), and each option given, by name, with its value ("" for one that takes none).
struct CommandLineStart {
    std::optional<std::string> firstArgument;
    std::map<std::string, std::string, std::less<>> options;

    bool operator==(const CommandLineStart&) const = default;
};

/// No start: a text to say and the status to exit with (kHelpStatus with the help,
/// kRefusedStatus with the message about an option refused).
struct CommandLineExit {
    int status = 0;
    std::string text;

    bool operator==(const CommandLineExit&) const = default;
};

inline constexpr int kHelpStatus = 0;
inline constexpr int kRefusedStatus = 2;

/// What `arguments` (those after the program's name, each as given: bytes on Linux, UTF-8 on
/// Windows) ask for. An argument that begins with "--" is an option, one of `options`; the
/// argument after an option that takes a value is that value, unless it is missing or is
/// itself an option. Read from the left, the first --help gives the help, and the first
/// option unknown or without its value the message that names it, whatever follows. The other
/// arguments after the first, neither options nor values, count for nothing. An option given
/// twice keeps its last value.
std::variant<CommandLineStart, CommandLineExit>
ReadCommandLine(std::span<const std::string> arguments,
                std::span<const CommandLineOption> options = kCommandLineOptions);

/// The help: the usage line, the minutes argument, then a line for each of `options`, their
/// explanations in one column of a terminal.
std::string CommandLineHelp(std::span<const CommandLineOption> options = kCommandLineOptions);

} // namespace tarvik
