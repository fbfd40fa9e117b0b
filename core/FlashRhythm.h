// The rhythm of the flash at the end: for its first ten seconds the background lights for half
// of each second (one flash a second, well under the three that people sensitive to flashing
// light may not bear).
#pragma once

#include <cstdint>

namespace tarvik {

/// The flash lasts this long, and lights once a second, for half of it.
inline constexpr std::int64_t kFlashMs = 10000;
inline constexpr std::int64_t kFlashHalfMs = 500;

/// Whether the background shows the urgent colour `sinceEnd` ms after the end: in the first half
/// of each of the first kFlashMs / 1000 seconds.
bool FlashLit(std::int64_t sinceEnd);

} // namespace tarvik
