#include "EndFlash.h"

#include <utility>

#include "FlashRhythm.h"

namespace {
// A step a little after its half second: the timer may fire early.
constexpr std::int64_t kAfterMs = 5;
} // namespace

EndFlash::EndFlash(QObject* parent, tarvik::Countdown::Clock clock)
    : QObject(parent), clock_(std::move(clock)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { Step(); });
}

void EndFlash::Start() {
    startedAt_ = clock_();
    on_ = true;
    Step();
}

void EndFlash::Stop() {
    on_ = false;
    timer_.stop();
    SetLit(false);
}

void EndFlash::Step() {
    const std::int64_t since = (clock_() - startedAt_).count();
    SetLit(tarvik::FlashLit(since));
    if (!on_ || since >= tarvik::kFlashMs) // stopped by what its change told, or over
        return;
    const std::int64_t next = (since / tarvik::kFlashHalfMs + 1) * tarvik::kFlashHalfMs;
    timer_.start(static_cast<int>(next - since + kAfterMs));
}

void EndFlash::SetLit(bool lit) {
    if (lit == lit_)
        return;
    lit_ = lit;
    emit changed();
}
