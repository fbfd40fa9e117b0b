// What the taskbar button (or the dock's icon) shows of the count-down: its state and how far it
// has gone.
#pragma once

#include <cstdint>

#include "Countdown.h"

namespace tarvik {

struct TaskbarState {
    enum Kind {
        None,     // stopped at the full duration: nothing shown
        Counting, // Windows: green
        Paused,   // Windows: yellow, where it stopped
        TimeUp,   // Windows: red and full, until Reset or Start (or, counting the time over,
                  // until Reset)
    };
    Kind kind = None;
    std::uint64_t done = 0;  // seconds gone of `total`
    std::uint64_t total = 1; // never 0

    bool operator==(const TaskbarState&) const = default;
};

/// The state for the count-down as it stands at `now`.
TaskbarState TaskbarStateOf(const Snapshot& now);

/// Whether `a` and `b` look the same on a taskbar button: the same kind and the same whole
/// percentage gone (a bar a few dozen pixels wide shows no finer step, and a two-hour count-down
/// would otherwise be told anew every second).
bool LooksTheSame(const TaskbarState& a, const TaskbarState& b);

} // namespace tarvik
