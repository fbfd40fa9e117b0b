#include "ExamEvent.h"

#include <algorithm>
#include <array>
#include <utility>

#include "Countdown.h"

namespace tarvik {
namespace {

// Each kind's text for the record, where it is one text, and its cue; "" for none.
struct KindLook {
    ExamEventKind kind;
    std::string_view text;
    std::string_view cue;
};

constexpr std::array<KindLook, 10> kKinds = {{
    {ExamEventKind::Started, "开考", ""},
    {ExamEventKind::WritingBegins, "开始作答", kReadyCue},
    {ExamEventKind::Paused, "考试暂停", ""},
    {ExamEventKind::Resumed, "考试继续", ""},
    {ExamEventKind::MinuteMore, "加一分钟", ""},
    {ExamEventKind::MinuteLess, "减一分钟", ""},
    {ExamEventKind::Announced, "", kWarnCue},
    {ExamEventKind::RowEnded, "结束", kEndCue},
    {ExamEventKind::Ended, "考试结束", ""},
    {ExamEventKind::Recovered, "已恢复", ""},
}};

const KindLook& LookOf(ExamEventKind kind) {
    return *std::find_if(kKinds.begin(), kKinds.end(),
                         [&](const KindLook& look) { return look.kind == kind; });
}

bool OfARow(ExamEventKind kind) {
    return kind == ExamEventKind::Announced || kind == ExamEventKind::RowEnded;
}

} // namespace

std::string EventText(const ExamEvent& event, const ExamPlan& plan) {
    if (event.kind == ExamEventKind::Announced)
        return AnnouncementText(plan.rows.at(event.row), event.before);
    return std::string(LookOf(event.kind).text);
}

std::string EventRow(const ExamEvent& event, const ExamPlan& plan) {
    return OfARow(event.kind) ? plan.rows.at(event.row).name : std::string();
}

std::string AnnouncementText(const ExamRow& row, std::uint32_t before) {
    const std::string text = "距离考试结束还有 " + SpokenLength(before);
    return row.percent == 0 ? text : row.name + "：" + text;
}

std::string SpokenLength(std::uint32_t seconds) {
    const std::string minutes = std::to_string(seconds / 60), rest = std::to_string(seconds % 60);
    if (seconds < 60)
        return rest + " 秒";
    if (seconds % 60 == 0)
        return minutes + " 分钟";
    return minutes + " 分 " + rest + " 秒";
}

std::vector<std::string_view> CuesOf(const std::vector<ExamEvent>& events, std::int64_t now) {
    std::vector<std::string_view> cues;
    for (const ExamEvent& event : events) {
        const std::string_view cue = LookOf(event.kind).cue;
        const bool fresh = now - event.at < kShownSeconds;
        if (fresh && !cue.empty() && std::find(cues.begin(), cues.end(), cue) == cues.end())
            cues.push_back(cue);
    }
    return cues;
}

} // namespace tarvik
