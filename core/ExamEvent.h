// One thing that happened in an exam, at its second of the wall clock: what the window plays a
// cue for and the record keeps a line of.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ExamPlan.h"

namespace tarvik {

/// How long an announcement stays on the board, and how late an event may come for its cue to be
/// played still: what happened while Tarvik was not running goes to the record alone.
inline constexpr std::int64_t kShownSeconds = 30;

/// In the order that events of one second are told.
enum class ExamEventKind {
    Started,       // "开考"
    WritingBegins, // "开始作答": the reading time is over, or there was none
    Paused,
    Resumed,
    MinuteMore,
    MinuteLess,
    Announced, // "距离考试结束还有 15 分钟", for `row`, `before` seconds before its end
    RowEnded,  // `row`'s time is over
    Ended,     // the last row's time is over
    Recovered, // Tarvik started again resumed the exam
};

struct ExamEvent {
    std::int64_t at = 0; // the second, UTC seconds since 1970
    ExamEventKind kind = ExamEventKind::Started;
    std::size_t row = 0;      // for Announced and RowEnded
    std::uint32_t before = 0; // for Announced

    bool operator==(const ExamEvent&) const = default;
};

/// What the record and the board say of `event`: "开考", an announcement's text, "结束" of a row.
std::string EventText(const ExamEvent& event, const ExamPlan& plan);

/// The name of the row an event concerns, or "" for the whole exam.
std::string EventRow(const ExamEvent& event, const ExamPlan& plan);

/// "距离考试结束还有 15 分钟", with "延时25%：" first for an extra-time row.
std::string AnnouncementText(const ExamRow& row, std::uint32_t before);

/// A length as it is said: "15 分钟", "1 分 30 秒", "45 秒".
std::string SpokenLength(std::uint32_t seconds);

/// The cues of `events` at `now` (UTC seconds), each once: the start cue when writing begins,
/// the warning cue for an announcement, the end cue for a row's end; none for an event
/// kShownSeconds old or older.
std::vector<std::string_view> CuesOf(const std::vector<ExamEvent>& events, std::int64_t now);

} // namespace tarvik
