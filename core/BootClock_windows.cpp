/*
 * Returns the system's 64-bit tick count, which does not wrap after 49.7 days as a 32-bit one
 * would.
 */
#include "BootClock.h"

#include <windows.h>

namespace tarvik {

std::chrono::milliseconds BootTime() {
    return std::chrono::milliseconds(GetTickCount64());
}

} // namespace tarvik
