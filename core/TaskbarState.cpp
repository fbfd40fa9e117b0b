#include "TaskbarState.h"

#include <algorithm>

namespace tarvik {

TaskbarState TaskbarStateOf(const Snapshot& now) {
    const std::uint32_t duration = now.duration, remaining = now.remaining;
    TaskbarState state;
    state.total = std::max<std::uint64_t>(duration, 1);
    // A duration of 0 is over as soon as it starts.
    state.done = duration == 0 ? 1 : duration - std::min(remaining, duration);
    switch (now.phase) {
    case Phase::Running:
        state.kind = TaskbarState::Counting;
        break;
    case Phase::Ended:
    case Phase::Over: // the error state while the time over counts, as when it holds
        state.kind = TaskbarState::TimeUp;
        state.done = state.total;
        break;
    case Phase::Paused:
        state.kind = TaskbarState::Paused;
        break;
    case Phase::Full:
        state = TaskbarState{};
        break;
    }
    return state;
}

namespace {

std::uint64_t Percent(const TaskbarState& state) {
    return state.done * 100 / state.total; // done <= total < 2^32: no overflow
}

} // namespace

bool LooksTheSame(const TaskbarState& a, const TaskbarState& b) {
    return a.kind == b.kind && Percent(a) == Percent(b);
}

} // namespace tarvik
