/*
 * Adds the boot clock's whole seconds to its nanoseconds cut down to milliseconds: 2 s and
 * 1,999,999 ns give 2001 ms.
 */
#include "BootClock.h"

#include <time.h>

namespace tarvik {

std::chrono::milliseconds BootTime() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::duration_cast<std::chrono::milliseconds>(
                                                  std::chrono::nanoseconds(now.tv_nsec));
}

} // namespace tarvik
