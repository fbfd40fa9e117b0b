#include "CommandLine.h"

#include <algorithm>

namespace tarvik {
namespace {

constexpr std::string_view kOptionMark = "--";
constexpr std::string_view kMinutesName = "分钟数"; // the minutes
// "How many minutes to count down, a whole number, the first argument only (Tarvik 5); it wins
// over the saved duration; 0 or not a number gives two minutes"
constexpr std::string_view kMinutesHelp = "倒计时的分钟数，整数，只能是第一个参数（Tarvik 5）\n"
                                          "优先于保存的时长；为 0 或不是数字时为两分钟";
// "See Tarvik --help for the options."
constexpr std::string_view kHelpHint = "可用的选项见 Tarvik --help。";

bool IsOption(std::string_view argument) {
    return argument.starts_with(kOptionMark);
}

// The columns a terminal gives the text: the help's characters beyond ASCII are Chinese, two
// columns wide, so that the explanations line up there.
std::size_t Columns(std::string_view text) {
    std::size_t columns = 0;
    for (const char byte : text) {
        const auto unit = static_cast<unsigned char>(byte);
        if (unit < 0x80)
            columns += 1;
        else if (unit >= 0xC0) // the first byte of a character beyond ASCII
            columns += 2;
    }
    return columns;
}

std::string Usage(const CommandLineOption& option) {
    std::string usage(option.name);
    if (!option.value.empty())
        usage.append(" ").append(option.value);
    return usage;
}

CommandLineExit Refused(std::string_view what, std::string_view named) {
    return {kRefusedStatus, std::string(what) + std::string(named) + "\n" + std::string(kHelpHint)};
}

} // namespace

std::variant<CommandLineStart, CommandLineExit>
ReadCommandLine(std::span<const std::string> arguments,
                std::span<const CommandLineOption> options) {
    const bool minutesGiven = !arguments.empty() && !IsOption(arguments.front());
    CommandLineStart start{minutesGiven ? std::optional(arguments.front()) : std::nullopt, {}};
    for (std::size_t i = start.firstArgument ? 1 : 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!IsOption(argument))
            continue;
        const auto option =
            std::ranges::find(options, std::string_view(argument), &CommandLineOption::name);
        if (option == options.end())
            return Refused("未知的选项：", argument); // an unknown option
        if (option->name == "--help")
            return CommandLineExit{kHelpStatus, CommandLineHelp(options)};
        std::string value;
        if (!option->value.empty()) {
            if (i + 1 == arguments.size() || IsOption(arguments[i + 1]))
                return Refused("选项缺少它的值：", Usage(*option)); // an option without its value
            value = arguments[++i];
        }
        start.options[argument] = std::move(value);
    }
    return start;
}

std::string CommandLineHelp(std::span<const CommandLineOption> options) {
    std::size_t width = Columns(kMinutesName);
    for (const CommandLineOption& option : options)
        width = std::max(width, Columns(Usage(option)));
    const std::string column(width + 4, ' ');
    const auto line = [&](std::string_view usage, std::string_view help) {
        std::string text = "  " + std::string(usage) + column.substr(Columns(usage) + 2);
        for (const char c : help)
            text += c == '\n' ? "\n" + column : std::string(1, c);
        return text + "\n";
    };
    // "Usage: Tarvik [minutes] [options]", then "Options:"
    std::string help = "用法：Tarvik [分钟数] [选项]\n\n" + line(kMinutesName, kMinutesHelp);
    help += "\n选项：\n";
    for (const CommandLineOption& option : options)
        help += line(Usage(option), option.help);
    help.pop_back(); // the last line break is the caller's, as for every message
    return help;
}

} // namespace tarvik
