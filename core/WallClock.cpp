#include "WallClock.h"

namespace tarvik {

std::uint32_t WallClock::SecondsOfDay(std::int64_t utcMs) const {
    constexpr std::int64_t kDay = 86400;
    // Floored, so that a time before 1970 still lands within its day.
    std::int64_t seconds = utcMs / 1000 - (utcMs % 1000 < 0 ? 1 : 0);
    seconds += OffsetAt(utcMs);
    return static_cast<std::uint32_t>((seconds % kDay + kDay) % kDay);
}

} // namespace tarvik
