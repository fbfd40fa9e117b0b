#include "ExamCountdown.h"

#include <algorithm>
#include <limits>

namespace tarvik {

namespace {

std::uint32_t Seconds(std::int64_t seconds) {
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<std::uint32_t>::max()));
}

} // namespace

Snapshot RowSnapshot(const ExamBoard& board, const ExamPlan& plan, std::size_t row,
                     const Settings& settings) {
    const ExamRowLine& line = board.rows.at(row);
    Snapshot now;
    now.duration = Seconds(plan.reading + plan.rows.at(row).writing);
    now.remaining = Seconds(line.left);
    if (line.ended) {
        now.timeUp = true;
        now.remaining = 0;
        now.over = settings.Overtime ? Seconds(board.now - line.end) : 0;
        // While other rows still write the exam runs on, and Start offers to pause it.
        const bool examRuns =
            board.state == ExamState::Reading || board.state == ExamState::Writing;
        now.phase = board.state == ExamState::Paused ? Phase::Paused
                    : examRuns || settings.Overtime  ? Phase::Over
                                                     : Phase::Ended;
        now.stage = now.over > 0 ? Stage::Urgent : Countdown::StageAt(0, settings);
        return now;
    }
    switch (board.state) {
    case ExamState::Ready:
    case ExamState::Waiting:
        now.phase = Phase::Full;
        break;
    case ExamState::Paused:
        now.phase = Phase::Paused;
        break;
    case ExamState::Reading:
    case ExamState::Writing:
    case ExamState::Ended:
        now.phase = Phase::Running;
        break;
    }
    now.stage = Countdown::StageAt(now.remaining, settings);
    return now;
}

Snapshot WindowSnapshot(const ExamBoard& board, const ExamPlan& plan, const Settings& settings) {
    Snapshot now = RowSnapshot(board, plan, 0, settings);
    if (board.state == ExamState::Waiting) {
        now.remaining = Seconds(board.stateSeconds);
        now.phase = Phase::Running;
        now.stage = Stage::None;
    }
    return now;
}

Snapshot LongestSnapshot(const ExamBoard& board, const ExamPlan& plan, const Settings& settings) {
    // The rows are kept shortest first.
    return RowSnapshot(board, plan, board.rows.size() - 1, settings);
}

bool UnderWay(const ExamBoard& board) {
    return board.state == ExamState::Reading || board.state == ExamState::Writing ||
           board.state == ExamState::Paused;
}

bool HoldsScreen(const ExamBoard& board) {
    return board.state != ExamState::Ready && board.state != ExamState::Ended;
}

} // namespace tarvik
