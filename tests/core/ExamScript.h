// A short exam for the tests: its plan from a few settings, the commands given to it at their
// moments, and the board and the events told, as text to compare with a table's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Exam.h"

namespace examscript {

/// 2027-01-04 09:00:00 in UTC+8 (a Monday), in UTC seconds: where the tables' times count from.
inline constexpr std::int64_t kNine = 1799024400;
inline constexpr std::int32_t kChina = 8 * 3600;

/// The plan of an exam of `writing` seconds with these [exam] keys.
tarvik::ExamPlan Plan(std::uint32_t writing, std::string extra = "", std::uint32_t reading = 0,
                      std::string announce = "", std::string startAt = "");

/// A new exam of `plan` in UTC+8, or one at `progress`.
tarvik::Exam NewExam(const tarvik::ExamPlan& plan, tarvik::ExamProgress progress = {});

enum class Act { Start, Pause, Resume, More, Less, Reset };

struct Step {
    std::int64_t afterMs; // after kNine
    Act act;
};

/// How the exam is looked at on the way: at each command only, as after a stall; every second as
/// well, as the timer ticks; or every second through a save and a read of its progress, as
/// after a crash at each.
enum class Looks { AtCommands, EverySecond, RestartEverySecond };

/// What the script came to at `untilMs` after kNine.
struct Outcome {
    std::string board;               // Summary of the board then
    std::vector<std::string> events; // Told, of every look
    tarvik::ExamProgress progress;
};

/// Gives `steps` in order, each after a look at its moment, then looks at `untilMs`.
Outcome Run(const tarvik::ExamPlan& plan, const std::vector<Step>& steps, std::int64_t untilMs,
            Looks looks, const std::filesystem::path& folder);

/// "考试进行中 / 标准 00:00:14 结束 09:00:26 / 延时50% 已结束 结束 09:00:36".
std::string Summary(const tarvik::ExamBoard& board);

/// "09:00:26 结束 标准", "09:00:16 距离考试结束还有 10 秒": the local time, the text, the row.
std::string Told(const tarvik::ExamEvent& event, const tarvik::ExamPlan& plan);

} // namespace examscript
