#include "SecondTimer.h"

#include <algorithm>

namespace {
// A one shot that fires this little before a whole second, or a clock that reads that little
// late (GetTickCount64 moves in steps of 10 to 16 ms), still counts as that second's: the next
// is set for the second after it, not for a few milliseconds later.
constexpr long long kEarlyToleranceMs = 50;
// The shortest delay the system's timers take (Windows' USER_TIMER_MINIMUM).
constexpr long long kShortestMs = 10;
} // namespace

SecondTimer::SecondTimer(QObject* parent, std::function<std::chrono::milliseconds()> clock)
    : QObject(parent), clock_(std::move(clock)), shot_([this] { Fired(); }) {}

bool SecondTimer::start() {
    stop();
    startedAt_ = clock_();
    return active_ = Arm();
}

void SecondTimer::stop() {
    shot_.Stop();
    active_ = false;
}

bool SecondTimer::Arm() {
    const long long elapsed = std::max<long long>((clock_() - startedAt_).count(), 0);
    const long long due = ((elapsed + kEarlyToleranceMs) / 1000 + 1) * 1000;
    return shot_.Start(std::chrono::milliseconds(std::max(due - elapsed, kShortestMs)));
}

void SecondTimer::Fired() {
    const bool armed = Arm();
    emit timeout();
    if (!armed)
        emit refused();
}
