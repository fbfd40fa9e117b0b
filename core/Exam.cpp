#include "Exam.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "CivilDate.h"
#include "Countdown.h"

namespace tarvik {

/// The exam as it stands at `wall`, having run from its start: the exam's own time (the wall
/// clock's less the pauses) and each row's end on it, which the minute keys move.
struct ExamRun {
    std::int64_t wall = 0;
    std::int64_t examTime = 0;
    bool running = true;
    std::int64_t pausedSince = 0;
    std::vector<std::int64_t> ends;                   // on the exam's time
    std::vector<std::optional<std::int64_t>> endedAt; // on the wall clock
    std::vector<ExamEvent> events;

    bool Over() const {
        return std::all_of(endedAt.begin(), endedAt.end(), [](const auto& at) { return at; });
    }
};

namespace {

constexpr std::int64_t kDay = 86400;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

std::int64_t SecondOf(std::int64_t ms) {
    return FloorDiv(ms, 1000);
}

std::int64_t Longest(const ExamPlan& plan) {
    std::int64_t longest = 0;
    for (const ExamRow& row : plan.rows)
        longest = std::max(longest, row.writing);
    return longest;
}

// Adds `event` to the run: an announcement once a second even when two rows share it, a row's
// end as that row's, and the exam's end with the last one's.
void Tell(ExamRun& run, const ExamEvent& event) {
    const auto shared = [&](const ExamEvent& e) {
        return e.at == event.at && e.kind == event.kind && e.before == event.before;
    };
    if (event.kind == ExamEventKind::Announced &&
        std::any_of(run.events.rbegin(), run.events.rend(), shared))
        return;
    run.events.push_back(event);
    if (event.kind != ExamEventKind::RowEnded)
        return;
    run.endedAt[event.row] = event.at;
    if (run.Over())
        run.events.push_back({event.at, ExamEventKind::Ended});
}

// Tells `due` in the order of their seconds, then of their kinds.
void TellInOrder(ExamRun& run, std::vector<ExamEvent> due) {
    std::sort(due.begin(), due.end(), [](const ExamEvent& a, const ExamEvent& b) {
        return std::tie(a.at, a.kind, a.row) < std::tie(b.at, b.kind, b.row);
    });
    for (const ExamEvent& event : due)
        Tell(run, event);
}

// The announcements of `row` whose exam time is `when(x)`: during the writing time only.
void Announcements(const ExamRun& run, const ExamPlan& plan, std::size_t row, const auto& when,
                   std::vector<ExamEvent>& due) {
    for (std::uint32_t before : plan.announce) {
        const std::int64_t x = run.ends[row] - before;
        if (x > plan.reading && when(x))
            due.push_back({when(x).value(), ExamEventKind::Announced, row, before});
    }
}

// Runs the exam's time from the run's second to `to`, telling what falls due on the way.
void Advance(ExamRun& run, const ExamPlan& plan, std::int64_t to) {
    const std::int64_t passed = to - run.wall;
    run.wall = to;
    if (!run.running || run.Over() || passed <= 0)
        return;
    const std::int64_t from = run.examTime, wall = to - passed;
    const auto when = [&](std::int64_t x) -> std::optional<std::int64_t> {
        if (x <= from || x > from + passed)
            return std::nullopt;
        return wall + (x - from);
    };
    std::vector<ExamEvent> due;
    if (plan.reading > 0 && when(plan.reading))
        due.push_back({*when(plan.reading), ExamEventKind::WritingBegins});
    for (std::size_t row = 0; row < run.ends.size(); ++row) {
        if (run.endedAt[row])
            continue;
        if (when(run.ends[row]))
            due.push_back({*when(run.ends[row]), ExamEventKind::RowEnded, row});
        Announcements(run, plan, row, when, due);
    }
    run.examTime += passed;
    TellInOrder(run, std::move(due));
}

// A minute key at the run's second: every row not ended moves, one left with less ends then; an
// announcement whose time it lands on is made then.
void Move(ExamRun& run, const ExamPlan& plan, std::int64_t by) {
    const auto now = [&](std::int64_t x) -> std::optional<std::int64_t> {
        return x == run.examTime ? std::optional(run.wall) : std::nullopt;
    };
    std::vector<ExamEvent> due;
    for (std::size_t row = 0; row < run.ends.size(); ++row) {
        if (run.endedAt[row])
            continue;
        run.ends[row] = std::max(run.examTime, run.ends[row] + by);
        if (run.ends[row] == run.examTime)
            due.push_back({run.wall, ExamEventKind::RowEnded, row});
        else
            Announcements(run, plan, row, now, due);
    }
    TellInOrder(run, std::move(due));
}

// What a command does to the run at its second.
void Apply(ExamRun& run, const ExamPlan& plan, const ExamCommand& command) {
    Advance(run, plan, command.at);
    if (run.Over())
        return;
    const bool writing = run.examTime >= plan.reading;
    switch (command.step) {
    case ExamStep::Pause:
        if (run.running)
            run.events.push_back({command.at, ExamEventKind::Paused});
        run.pausedSince = run.running ? command.at : run.pausedSince;
        run.running = false;
        return;
    case ExamStep::Resume:
        if (!run.running)
            run.events.push_back({command.at, ExamEventKind::Resumed});
        run.running = true;
        return;
    case ExamStep::More:
    case ExamStep::Less:
        if (!writing)
            return;
        const bool more = command.step == ExamStep::More;
        run.events.push_back(
            {command.at, more ? ExamEventKind::MinuteMore : ExamEventKind::MinuteLess});
        Move(run, plan, more ? kMinute : -static_cast<std::int64_t>(kMinute));
        return;
    }
}

bool MayPause(const ExamRun& run, std::int64_t) {
    return run.running && !run.Over();
}
bool MayResume(const ExamRun& run, std::int64_t) {
    return !run.running && !run.Over();
}
bool MayMove(const ExamRun& run, std::int64_t reading) {
    return !run.Over() && run.examTime >= reading;
}

} // namespace

Exam::Exam(ExamPlan plan, OffsetAt offsetAt, ExamProgress progress)
    : plan_(std::move(plan)), offsetAt_(std::move(offsetAt)), progress_(std::move(progress)) {}

ExamLook Exam::LookAt(std::int64_t nowMs) {
    const std::int64_t second = SecondOf(nowMs);
    if (!progress_.start)
        progress_.start = StartAt(second);
    ExamLook look = Look(second, true);
    std::erase_if(look.events, [&](const ExamEvent& e) { return e.at <= progress_.seen; });
    progress_.seen = std::max(progress_.seen, second);
    return look;
}

ExamBoard Exam::BoardAt(std::int64_t nowMs) const {
    return Look(SecondOf(nowMs), false).board;
}

ExamLook Exam::Look(std::int64_t second, bool withEvents) const {
    const std::optional<std::int64_t> start = StartAt(second);
    ExamLook look;
    if (!start || *start > second) {
        look.board = BoardBefore(start, second);
        return look;
    }
    ExamRun run = RunTo(*start, second);
    look.board = BoardOf(run, *start, second);
    if (withEvents)
        look.events = std::move(run.events);
    return look;
}

bool Exam::Start(std::int64_t nowMs) {
    if (progress_.start || plan_.startAt)
        return false;
    progress_.start = std::max(SecondOf(nowMs), progress_.seen) + 1;
    return true;
}

bool Exam::Pause(std::int64_t nowMs) {
    return Command(nowMs, ExamStep::Pause, MayPause);
}

bool Exam::Resume(std::int64_t nowMs) {
    return Command(nowMs, ExamStep::Resume, MayResume);
}

bool Exam::MoveMinute(std::int64_t nowMs, bool more) {
    return Command(nowMs, more ? ExamStep::More : ExamStep::Less, MayMove);
}

void Exam::Reset(std::int64_t nowMs) {
    const std::int64_t second = std::max(SecondOf(nowMs), progress_.seen);
    progress_ = ExamProgress{std::nullopt, {}, second, second};
    recoveredAt_.reset();
}

ExamEvent Exam::Recover(std::int64_t nowMs) {
    recoveredAt_ = SecondOf(nowMs);
    return {*recoveredAt_, ExamEventKind::Recovered};
}

bool Exam::Resumable(std::int64_t nowMs) const {
    const std::int64_t second = SecondOf(nowMs);
    return progress_.start && !RunTo(*progress_.start, std::max(second, *progress_.start)).Over();
}

bool Exam::Command(std::int64_t nowMs, ExamStep step,
                   bool (*allowed)(const ExamRun&, std::int64_t)) {
    // Never before a command already given, nor a second already told, should the clock go back.
    std::int64_t at = std::max(SecondOf(nowMs), progress_.seen) + 1;
    if (!progress_.commands.empty())
        at = std::max(at, progress_.commands.back().at);
    const std::optional<std::int64_t> start = progress_.start ? progress_.start : StartAt(at);
    if (!start || *start > at || !allowed(RunTo(*start, at), plan_.reading))
        return false;
    progress_.start = start;
    progress_.commands.push_back({at, step});
    return true;
}

ExamRun Exam::RunTo(std::int64_t start, std::int64_t second) const {
    ExamRun run;
    run.wall = start;
    for (const ExamRow& row : plan_.rows)
        run.ends.push_back(plan_.reading + row.writing);
    run.endedAt.resize(plan_.rows.size());
    run.events.push_back({start, ExamEventKind::Started});
    if (plan_.reading == 0)
        run.events.push_back({start, ExamEventKind::WritingBegins});
    for (const ExamCommand& command : progress_.commands) {
        if (command.at > second)
            break;
        Apply(run, plan_, command);
    }
    Advance(run, plan_, second);
    return run;
}

std::optional<std::int64_t> Exam::StartAt(std::int64_t second) const {
    if (progress_.start || !plan_.startAt)
        return progress_.start;
    // The set start that came last, when a row still has time left from it: Tarvik started late
    // counts every row from it, what has passed included.
    const std::int64_t latest = LatestSetStart(second);
    if (latest > progress_.armedAfter && latest + plan_.reading + Longest(plan_) > second)
        return latest;
    return std::nullopt;
}

std::int64_t Exam::LatestSetStart(std::int64_t second) const {
    const std::int64_t local = LocalOf(second);
    // Today's, or else yesterday's: before midnight for a set start just after it.
    const std::int64_t candidate = FloorDiv(local, kDay) * kDay + *plan_.startAt;
    const std::int64_t utc = UtcOf(candidate);
    return utc <= second ? utc : UtcOf(candidate - kDay);
}

std::int64_t Exam::NextSetStart(std::int64_t second) const {
    const std::int64_t candidate = LocalOf(LatestSetStart(second)) + kDay;
    const std::int64_t utc = UtcOf(candidate);
    return utc > second ? utc : UtcOf(candidate + kDay);
}

std::int64_t Exam::UtcOf(std::int64_t localSeconds) const {
    // The offset of the moment itself, found from the offset at a guess of it.
    const std::int64_t guess = localSeconds - offsetAt_(localSeconds * 1000);
    return localSeconds - offsetAt_(guess * 1000);
}

std::int64_t Exam::LocalOf(std::int64_t utcSeconds) const {
    return utcSeconds + offsetAt_(utcSeconds * 1000);
}

ExamBoard Exam::BoardBefore(std::optional<std::int64_t> start, std::int64_t second) const {
    ExamBoard board;
    board.now = second;
    if (!start && plan_.startAt)
        start = NextSetStart(std::max(second, progress_.armedAfter));
    board.state = start ? ExamState::Waiting : ExamState::Ready;
    const std::int64_t from = start.value_or(second + 1);
    board.stateSeconds = from - second;
    for (const ExamRow& row : plan_.rows)
        board.rows.push_back({row.name,
                              from + plan_.reading + row.writing,
                              plan_.reading + row.writing,
                              false,
                              {},
                              {}});
    Describe(board);
    return board;
}

ExamBoard Exam::BoardOf(const ExamRun& run, std::int64_t start, std::int64_t second) const {
    ExamBoard board;
    board.now = second;
    if (run.Over())
        board.state = ExamState::Ended;
    else if (!run.running)
        std::tie(board.state, board.stateSeconds) =
            std::pair(ExamState::Paused, second - run.pausedSince);
    else if (run.examTime < plan_.reading)
        std::tie(board.state, board.stateSeconds) =
            std::pair(ExamState::Reading, plan_.reading - run.examTime);
    else
        board.state = ExamState::Writing;
    for (std::size_t row = 0; row < plan_.rows.size(); ++row) {
        const std::int64_t left = run.endedAt[row] ? 0 : run.ends[row] - run.examTime;
        board.rows.push_back({plan_.rows[row].name,
                              run.endedAt[row].value_or(second + left),
                              left,
                              run.endedAt[row].has_value(),
                              {},
                              {}});
    }
    for (const ExamEvent& event : run.events) {
        // A minute key moves every end: the time left that an announcement told is wrong now.
        if (event.kind == ExamEventKind::MinuteMore || event.kind == ExamEventKind::MinuteLess)
            board.announcements.clear();
        else if (event.kind == ExamEventKind::Announced && second < event.at + kShownSeconds)
            board.announcements.push_back(EventText(event, plan_));
    }
    board.recovered = recoveredAt_ && second < *recoveredAt_ + kShownSeconds;
    const std::int64_t startOfDay = (LocalOf(start) % kDay + kDay) % kDay;
    board.startText = "开考 " + ClockText(startOfDay, startOfDay % 60 != 0);
    Describe(board);
    return board;
}

void Exam::Describe(ExamBoard& board) const {
    board.stateText = StateText(board.state, board.stateSeconds);
    board.heading = plan_.subject.empty() || plan_.room.empty() ? plan_.subject + plan_.room
                                                                : plan_.subject + "  " + plan_.room;
    const std::int64_t local = LocalOf(board.now);
    board.clockText = "当前时间 " + ClockText(local, true);
    board.dateText = DateText(CivilDateOf(local));
    for (ExamRowLine& line : board.rows) {
        line.endText = RowEndText((LocalOf(line.end) % kDay + kDay) % kDay);
        line.leftText =
            line.ended ? "已结束" : Countdown::FormatTime(static_cast<std::uint32_t>(line.left));
    }
}

} // namespace tarvik
