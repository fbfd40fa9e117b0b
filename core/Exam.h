// The running exam on the wall clock: what its board shows and what became due, worked out from
// its plan, its progress and the time alone, so that a tick, a late tick, a suspend and a restart
// all go the same way.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ExamBoard.h"
#include "ExamEvent.h"
#include "ExamPlan.h"
#include "ExamProgress.h"

namespace tarvik {

struct ExamRun;

/// What a look at the exam gives: the board now, and the events that became due since the last.
struct ExamLook {
    ExamBoard board;
    std::vector<ExamEvent> events;
};

class Exam {
public:
    /// How far local time is ahead of UTC at a moment in UTC milliseconds (WallClock::OffsetAt).
    using OffsetAt = std::function<std::int32_t(std::int64_t utcMs)>;

    /// The exam of `plan` at `progress` (a new one, or one read back), in the time zone of
    /// `offsetAt`.
    Exam(ExamPlan plan, OffsetAt offsetAt, ExamProgress progress = {});

    /// The board at `nowMs` (UTC milliseconds, the system's clock: its second is the one shown)
    /// and every event of the seconds after the last look up to that one, each once, in order,
    /// whatever the time between looks (a tick, a stall, a suspend, a restart with the progress
    /// read back). A set start that has come is then kept in the progress as the start.
    ExamLook LookAt(std::int64_t nowMs);
    /// The board alone, changing nothing.
    ExamBoard BoardAt(std::int64_t nowMs) const;

    /// Each command acts at the next whole second of the system's clock after `nowMs`, the first
    /// the board has not shown yet, and returns whether it was taken. 开始: without a set start,
    /// before the exam started.
    bool Start(std::int64_t nowMs);
    /// While the reading or writing time runs; its length moves every end.
    bool Pause(std::int64_t nowMs);
    /// While paused.
    bool Resume(std::int64_t nowMs);
    /// A minute more or less of every row that has not ended, in the writing time (paused or
    /// not); a row with less than a minute left ends at that second.
    bool MoveMinute(std::int64_t nowMs, bool more);
    /// Forgets the exam; a set start before `nowMs` starts nothing, the next one starts anew.
    void Reset(std::int64_t nowMs);
    /// The exam read back is on the board again: "已恢复" for kShownSeconds. Returns its event,
    /// for the record.
    ExamEvent Recover(std::int64_t nowMs);

    /// Whether an exam read back is one to resume: started, and a row still has time left.
    bool Resumable(std::int64_t nowMs) const;

    const ExamPlan& Plan() const { return plan_; }
    const ExamProgress& Progress() const { return progress_; }

private:
    /// The exam from `start` to `second`: its events up to then, where it stands then.
    ExamRun RunTo(std::int64_t start, std::int64_t second) const;
    /// The start at `second`: the progress's, or a set start that has come while a row still has
    /// time left from it; nothing before that.
    std::optional<std::int64_t> StartAt(std::int64_t second) const;
    /// The UTC second of the set start's latest local time of day at or before `second`, and of
    /// its next after `second`.
    std::int64_t LatestSetStart(std::int64_t second) const;
    std::int64_t NextSetStart(std::int64_t second) const;
    /// UTC seconds of local seconds, by the offset that holds then.
    std::int64_t UtcOf(std::int64_t localSeconds) const;
    std::int64_t LocalOf(std::int64_t utcSeconds) const;
    /// The board and the run at `second`; the run only once the exam has started.
    ExamLook Look(std::int64_t second, bool withEvents) const;
    /// The board of an exam that starts at `start` (nothing: 开始 not pressed), at `second` before.
    ExamBoard BoardBefore(std::optional<std::int64_t> start, std::int64_t second) const;
    /// The board of `run` at `second`, from `start` on.
    ExamBoard BoardOf(const ExamRun& run, std::int64_t start, std::int64_t second) const;
    /// The clock's, the date's and the rows' texts of `board`.
    void Describe(ExamBoard& board) const;
    /// Takes `step` at the next second after `nowMs` when `allowed` says it may act there.
    bool Command(std::int64_t nowMs, ExamStep step, bool (*allowed)(const ExamRun&, std::int64_t));

    ExamPlan plan_;
    OffsetAt offsetAt_;
    ExamProgress progress_;
    std::optional<std::int64_t> recoveredAt_;
};

} // namespace tarvik
