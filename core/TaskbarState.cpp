#include "TaskbarState.h"

#include <algorithm>

namespace tarvik {

TaskbarState TaskbarStateOf(std::uint32_t duration, std::uint32_t remaining, bool running,
                            bool timeUp) {
    TaskbarState state;
    state.total = std::max<std::uint64_t>(duration, 1);
    // A duration of 0 is over as soon as it starts.
    state.done = duration == 0 ? 1 : duration - std::min(remaining, duration);
    if (running)
        state.kind = TaskbarState::Counting;
    else if (timeUp)
        state.kind = TaskbarState::TimeUp, state.done = state.total;
    else if (remaining < duration)
        state.kind = TaskbarState::Paused;
    else
        state = TaskbarState{};
    return state;
}

} // namespace tarvik
