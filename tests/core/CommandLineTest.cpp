#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "CaseName.h"
#include "CommandLine.h"

// What a failure shows of a reading.
namespace tarvik {
void PrintTo(const CommandLineStart& start, std::ostream* out) {
    *out << "start with " << (start.firstArgument ? '"' + *start.firstArgument + '"' : "nothing");
    for (const auto& [name, value] : start.options)
        *out << ", " << name << " \"" << value << '"';
}
void PrintTo(const CommandLineExit& exit, std::ostream* out) {
    *out << "exit " << exit.status << " saying \"" << exit.text << '"';
}
} // namespace tarvik

namespace {

using tarvik::CommandLineExit;
using tarvik::CommandLineOption;
using tarvik::CommandLineStart;

// The real table and an option that takes a value, as the next ones will.
constexpr auto kWithValue = std::to_array<CommandLineOption>({
    tarvik::kCommandLineOptions[0],
    {"--exam", "文件", "考试的设置"},
});

const std::string kHint = "\n可用的选项见 Tarvik --help。";

struct ReadCase {
    const char* name;
    std::vector<std::string> arguments;
    std::variant<CommandLineStart, CommandLineExit> read;
    bool withValue = false; // read with kWithValue, not the real table
};

void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class ReadCommandLineTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadCommandLineTest, KeepsTheMinutesAndReadsTheOptions) {
    const ReadCase& c = GetParam();
    if (c.withValue)
        EXPECT_EQ(tarvik::ReadCommandLine(c.arguments, kWithValue), c.read);
    else
        EXPECT_EQ(tarvik::ReadCommandLine(c.arguments), c.read);
}

CommandLineStart Start(std::optional<std::string> first,
                       std::map<std::string, std::string, std::less<>> options = {}) {
    return {std::move(first), std::move(options)};
}
CommandLineExit Help(std::span<const CommandLineOption> table = tarvik::kCommandLineOptions) {
    return {0, tarvik::CommandLineHelp(table)};
}
CommandLineExit Refused(const std::string& text) {
    return {2, text + kHint};
}

INSTANTIATE_TEST_SUITE_P(
    Table, ReadCommandLineTest,
    testing::Values(
        ReadCase{"nothing", {}, Start(std::nullopt)}, ReadCase{"minutes", {"5"}, Start("5")},
        ReadCase{"not_a_number_kept_as_the_first", {"abc"}, Start("abc")},
        ReadCase{"empty_kept_as_the_first", {""}, Start("")},
        ReadCase{"one_dash_is_no_option", {"-platform", "nosuch"}, Start("-platform")},
        ReadCase{"the_rest_counts_for_nothing", {"5", "abc", "-1"}, Start("5")},
        ReadCase{"options_after_the_rest",
                 {"5", "abc", "--nonsense"},
                 Refused("未知的选项：--nonsense")},
        ReadCase{"help", {"--help"}, Help()},
        ReadCase{"help_after_the_minutes", {"5", "--help"}, Help()},
        ReadCase{"help_before_an_unknown_one", {"--help", "--nonsense"}, Help()},
        ReadCase{"unknown", {"--nonsense"}, Refused("未知的选项：--nonsense")},
        ReadCase{
            "unknown_after_the_minutes", {"5", "--nonsense"}, Refused("未知的选项：--nonsense")},
        ReadCase{
            "unknown_before_help", {"--nonsense", "--help"}, Refused("未知的选项：--nonsense")},
        ReadCase{"unknown_in_chinese", {"--数学"}, Refused("未知的选项：--数学")},
        ReadCase{"two_dashes_alone", {"--"}, Refused("未知的选项：--")},
        ReadCase{"help_with_a_value_is_unknown", {"--help=1"}, Refused("未知的选项：--help=1")},
        ReadCase{
            "an_option_of_no_table_is_unknown", {"--room", "a.ini"}, Refused("未知的选项：--room")},
        ReadCase{"the_exam_file",
                 {"--exam", "期末/数学.ini"},
                 Start(std::nullopt, {{"--exam", "期末/数学.ini"}})},
        ReadCase{"the_exam_file_without_it", {"--exam"}, Refused("选项缺少它的值：--exam 文件")},
        ReadCase{
            "value", {"--exam", "数学.ini"}, Start(std::nullopt, {{"--exam", "数学.ini"}}), true},
        ReadCase{"value_after_the_minutes",
                 {"5", "--exam", "a.ini", "x"},
                 Start("5", {{"--exam", "a.ini"}}),
                 true},
        ReadCase{"a_number_after_it_is_its_value",
                 {"--exam", "5"},
                 Start(std::nullopt, {{"--exam", "5"}}),
                 true},
        ReadCase{"the_last_value_kept",
                 {"--exam", "a.ini", "--exam", "b.ini"},
                 Start(std::nullopt, {{"--exam", "b.ini"}}),
                 true},
        ReadCase{"value_missing", {"--exam"}, Refused("选项缺少它的值：--exam 文件"), true},
        ReadCase{"value_missing_before_an_option",
                 {"5", "--exam", "--help"},
                 Refused("选项缺少它的值：--exam 文件"),
                 true},
        ReadCase{"help_lists_the_table_given", {"--help"}, Help(kWithValue), true}),
    CaseName);

struct HelpCase {
    const char* name;
    std::span<const CommandLineOption> table;
    const char* text;
};

void PrintTo(const HelpCase& c, std::ostream* out) {
    *out << c.name;
}

class CommandLineHelpTest : public testing::TestWithParam<HelpCase> {};

TEST_P(CommandLineHelpTest, ListsTheMinutesAndEachOptionInOneColumn) {
    EXPECT_EQ(tarvik::CommandLineHelp(GetParam().table), GetParam().text);
}

// The explanations start in one column of a terminal, where a Chinese character takes two.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandLineHelpTest,
    testing::Values(
        HelpCase{"real", tarvik::kCommandLineOptions,
                 "用法：Tarvik [分钟数] [选项]\n"
                 "\n"
                 "  分钟数       倒计时的分钟数，整数，只能是第一个参数（Tarvik 5）\n"
                 "               优先于保存的时长；为 0 或不是数字时为两分钟\n"
                 "\n"
                 "选项：\n"
                 "  --help       列出这些说明后退出，不打开窗口\n"
                 "  --exam 文件  从文件读取 [main]、[stage]、[exam] 的设置（考试用），\n"
                 "               不写入它；按“确定”仍保存到 config.ini"},
        HelpCase{"with_a_value", kWithValue,
                 "用法：Tarvik [分钟数] [选项]\n"
                 "\n"
                 "  分钟数       倒计时的分钟数，整数，只能是第一个参数（Tarvik 5）\n"
                 "               优先于保存的时长；为 0 或不是数字时为两分钟\n"
                 "\n"
                 "选项：\n"
                 "  --help       列出这些说明后退出，不打开窗口\n"
                 "  --exam 文件  考试的设置"}),
    CaseName);

} // namespace
