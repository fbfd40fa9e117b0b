#include "ExamProgress.h"

#include <algorithm>
#include <array>

#include "ExamFields.h"
#include "ini/IniFile.h"

namespace tarvik {
namespace {

constexpr std::string_view kProgressSection = "progress";
constexpr std::array<std::string_view, 4> kKeys = {"Start", "Commands", "Seen", "ArmedAfter"};

// Each step's letter in the file.
constexpr std::array<std::pair<ExamStep, char>, 4> kLetters = {{{ExamStep::Pause, 'P'},
                                                                {ExamStep::Resume, 'R'},
                                                                {ExamStep::More, '+'},
                                                                {ExamStep::Less, '-'}}};

ReadProgress Unreadable(std::string reason) {
    return {ProgressRead::Unreadable, {}, std::move(reason)};
}

std::string_view FileReason(FileRead read) {
    switch (read) {
    case FileRead::Denied:
        return "没有读取它的权限";
    case FileRead::Held:
        return "另一个程序正占用它";
    case FileRead::Missing:
    case FileRead::Done:
    case FileRead::Failed:
        break;
    }
    return "读取时出错";
}

} // namespace

std::filesystem::path ProgressPath(const std::filesystem::path& configFile) {
    return configFile.parent_path() / "exam-progress.ini";
}

std::string CommandsText(const std::vector<ExamCommand>& commands) {
    std::string text;
    for (const ExamCommand& command : commands) {
        const auto letter = std::find_if(kLetters.begin(), kLetters.end(),
                                         [&](const auto& l) { return l.first == command.step; });
        text += (text.empty() ? "" : ",") + std::to_string(command.at) + letter->second;
    }
    return text;
}

std::optional<std::vector<ExamCommand>> CommandsOf(std::string_view text) {
    std::vector<ExamCommand> commands;
    for (std::size_t from = 0; from < text.size();) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const std::string_view part = text.substr(from, comma - from);
        const auto letter = std::find_if(kLetters.begin(), kLetters.end(), [&](const auto& l) {
            return !part.empty() && l.second == part.back();
        });
        const auto at =
            PlainNumber<std::int64_t>(part.substr(0, part.empty() ? 0 : part.size() - 1));
        if (letter == kLetters.end() || !at || (!commands.empty() && *at < commands.back().at))
            return std::nullopt;
        commands.push_back({*at, letter->first});
        from = comma + 1;
        if (from == text.size())
            return std::nullopt; // a comma at the end
    }
    return commands;
}

void SaveProgress(const std::filesystem::path& file, const ExamProgress& progress) {
    const std::string section(kProgressSection);
    const std::array<std::string, 4> texts = {
        progress.start ? std::to_string(*progress.start) : std::string(),
        CommandsText(progress.commands), std::to_string(progress.seen),
        std::to_string(progress.armedAfter)};
    std::vector<IniValue> values;
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        values.push_back({section, std::string(kKeys[i]), texts[i]});
    IniFile(file).WriteValues(values);
}

ReadProgress LoadProgress(const std::filesystem::path& file) {
    FileRead read = FileRead::Done;
    const auto texts = IniFile(file).ReadStrings(
        kProgressSection, std::vector<std::string_view>(kKeys.begin(), kKeys.end()), &read);
    if (Unread(read))
        return Unreadable(std::string(FileReason(read)));
    if (!texts)
        return {};
    const auto& [start, commands, seen, armedAfter] =
        std::tie((*texts)[0], (*texts)[1], (*texts)[2], (*texts)[3]);
    ExamProgress progress;
    const auto steps = CommandsOf(commands.value_or("?"));
    const auto seenAt = PlainNumber<std::int64_t>(seen.value_or(""));
    const auto armedAt = PlainNumber<std::int64_t>(armedAfter.value_or(""));
    if (start && !start->empty())
        progress.start = PlainNumber<std::int64_t>(*start);
    if (!start || (!start->empty() && !progress.start) || !steps || !seenAt || !armedAt)
        return Unreadable("内容不完整或已损坏");
    progress.commands = *steps;
    progress.seen = *seenAt;
    progress.armedAfter = *armedAt;
    return {ProgressRead::Read, progress, {}};
}

std::string UnreadableProgressText(const ReadProgress& read, const std::filesystem::path& file,
                                   const std::filesystem::path& setAside) {
    std::string text = "无法读取考试进度文件 " + PathText(file) + "（" + read.reason + "），";
    if (setAside.empty())
        return text + "它留在原处，考试进度这次不会保存。";
    return text + "已将其另存为 " + PathText(setAside) + "，考试不会自动恢复。";
}

} // namespace tarvik
