// Whether a page that was told one state needs the next: while it runs, a page counts from
// ends_at by itself, so a tick on time brings it nothing new.
#pragma once

#include <cstdint>

#include "remote/RemoteState.h"

namespace tarvik {

/// How far the end may move without a page being told: the clocks behind ends_at are read a
/// moment apart, and the wall clock may be slewed, by a few milliseconds at a tick.
inline constexpr std::int64_t kEndTolerance = 50;

/// Whether `now` tells a page that was told `told` anything it cannot work out itself: false
/// only when both run (running, or counting the time over) towards the same end (within
/// kEndTolerance), and nothing but the time left, the time over, the text and the clock differs
/// (the rows' ends within the same tolerance).
bool IsNews(const RemoteState& told, const RemoteState& now);

} // namespace tarvik
