// The clock the count-down runs on, as each platform provides it.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "BootClock.h"

namespace {

TEST(BootClock, RunsWithRealTime) {
    // Each platform has its own clock here: this is where the Windows one is ever called.
    const auto before = tarvik::BootTime();
    const auto steadyBefore = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    const auto passed = tarvik::BootTime() - before;
    const auto steadyPassed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - steadyBefore);
    // GetTickCount64 moves in steps of the system timer, about 16 ms.
    EXPECT_GE(passed.count(), 60 - 20);
    EXPECT_LE(passed.count(), steadyPassed.count() + 20);
}

} // namespace
