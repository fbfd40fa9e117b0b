// The time of day, read through two functions so that a test sets it: the system's clock, which
// may jump, and the local time zone's offset, summer time included.
#pragma once

#include <cstdint>
#include <functional>

namespace tarvik {

struct WallClock {
    /// Milliseconds since the Unix epoch by the system's clock.
    std::function<std::int64_t()> Now;
    /// How far local time is ahead of UTC at `utcMs`, in seconds.
    std::function<std::int32_t(std::int64_t utcMs)> OffsetAt;

    /// The local time of day at `utcMs`: seconds after midnight, 0 to 86399.
    std::uint32_t SecondsOfDay(std::int64_t utcMs) const;
};

} // namespace tarvik
