/*
 * Reads one clock, chosen at compile time, in milliseconds; outside Windows and Linux the steady
 * clock stands in, which need not count time spent suspended.
 */
#include "BootClock.h"

#if defined(_WIN32)
#include <windows.h>
#elif defined(__linux__)
#include <time.h>
#endif

namespace tarvik {

std::chrono::milliseconds BootTime() {
#if defined(_WIN32)
    return std::chrono::milliseconds(GetTickCount64());
#elif defined(__linux__)
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    // The nanoseconds are cut, not rounded: 5 s and 1,999,999 ns give 5001 ms.
    return std::chrono::seconds(now.tv_sec) + std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::nanoseconds(now.tv_nsec));
#else
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
#endif
}

} // namespace tarvik
