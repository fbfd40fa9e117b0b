// The clock that the count-down measures real time on.
#pragma once

#include <chrono>

namespace tarvik {

/// Time since the machine started, on a clock that also runs while the machine is suspended and
/// while the process is stopped: CLOCK_BOOTTIME on Linux, GetTickCount64 on Windows.
std::chrono::milliseconds BootTime();

} // namespace tarvik
