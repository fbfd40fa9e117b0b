// What the count-down's own displays make of an exam board: the window's digits and its Start
// button follow the standard row, the taskbar the longest row, and the screen is held while the
// room waits for its start or any row still writes.
#pragma once

#include <cstddef>

#include "Countdown.h"
#include "ExamBoard.h"
#include "ExamPlan.h"
#include "Settings.h"

namespace tarvik {

/// Row `row` of `board` as a count-down by `settings`' thresholds and time over: full before the
/// start, running in the reading and writing time, paused, and after its end "时间到了" or, with
/// Overtime, the time over since that end, running on (Over) while other rows still write.
/// Its duration is the row's reading and writing time.
Snapshot RowSnapshot(const ExamBoard& board, const ExamPlan& plan, std::size_t row,
                     const Settings& settings);

/// What the window shows: the standard row, and while the room waits for its start, the time to
/// it, counting.
Snapshot WindowSnapshot(const ExamBoard& board, const ExamPlan& plan, const Settings& settings);

/// The longest row, as the taskbar shows it.
Snapshot LongestSnapshot(const ExamBoard& board, const ExamPlan& plan, const Settings& settings);

/// Whether the exam is under way, which 重置 and 退出 would end: its reading or writing time,
/// paused or not.
bool UnderWay(const ExamBoard& board);

/// Whether the screen is held: from the wait for a start until the last row's end.
bool HoldsScreen(const ExamBoard& board);

} // namespace tarvik
