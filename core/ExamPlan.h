// What the exam's settings make of it: its rows with their writing times, its reading time, its
// announcements and its set start, the values the running exam (Exam) goes by.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Settings.h"

namespace tarvik {

/// The standard row's name; an extra-time row is "延时25%".
inline constexpr std::string_view kStandardRowName = "标准";

/// One row of the board: a group of candidates who write for the same time.
struct ExamRow {
    std::string name;
    std::uint32_t percent = 0; // its extra time, in percent of the standard writing time
    std::int64_t writing = 0;  // its writing time, in seconds

    bool operator==(const ExamRow&) const = default;
};

struct ExamPlan {
    std::string subject, room;
    std::int64_t reading = 0;  // seconds of reading time before the writing time
    std::vector<ExamRow> rows; // the standard row, then the extra-time rows, shortest first
    std::vector<std::uint32_t> announce;  // seconds before each row's end, longest first, each once
    std::optional<std::uint32_t> startAt; // the set start, seconds after local midnight

    bool operator==(const ExamPlan&) const = default;
};

/// The plan of `settings`: the standard row writes for Tarvik seconds, an extra-time row of p %
/// for that and p % more, rounded up to the second; a percent named twice is one row, and a
/// malformed list or time counts as the empty one.
ExamPlan PlanOf(const Settings& settings);

/// The writing time of a row of `percent` % extra time: `writing` × (100 + percent) / 100,
/// rounded up to the second, so that no candidate gets less than the rule gives.
std::int64_t ExtraWriting(std::int64_t writing, std::uint32_t percent);

/// "标准" for no extra time, else "延时25%".
std::string RowName(std::uint32_t percent);

} // namespace tarvik
