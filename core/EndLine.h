// The end line under the digits in full screen ("结束时间 10:45"): the clock time at which a
// running count-down ends, following the system's clock within a tick without reading the time
// zone at every tick.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Countdown.h"
#include "WallClock.h"

namespace tarvik {

/// "结束时间 10:45" for an end at `endOfDay` seconds after midnight, local time, 24-hour; with the
/// seconds ("结束时间 10:45:30") when less than a minute is `remaining`.
std::string EndTimeText(std::uint32_t endOfDay, std::uint32_t remaining);

class EndLine {
public:
    explicit EndLine(WallClock clock);

    /// The line at `now`: with `shown` (ShowEnd) while the count-down runs, the end's clock time;
    /// else empty. The end is placed anew, and the time zone read for it, only when it has moved
    /// on the wall clock by half a second or more (a start, a stall, a minute key, the system's
    /// clock set): a tick on time reads the clock and nothing more. The end's own offset is
    /// taken, so an end past a change of summer time is shown in the time that holds then.
    std::string Text(const Snapshot& now, bool shown);

private:
    WallClock clock_;
    std::optional<std::int64_t> endMs_; // where the end was last placed, on the wall clock
    std::uint32_t endOfDay_ = 0;        // its local time of day
};

} // namespace tarvik
