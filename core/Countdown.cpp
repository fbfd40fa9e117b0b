#include "Countdown.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

namespace tarvik {

namespace {
// A tick this much before its second still counts as it: the timer may fire a little early, and
// the clock may read a little late (GetTickCount64 moves in steps of 10 to 16 ms).
constexpr std::int64_t kEarlyToleranceMs = 50;
} // namespace

bool Snapshot::Runs() const {
    switch (phase) {
    case Phase::Running:
        return true;
    case Phase::Full:
    case Phase::Paused:
    case Phase::Ended:
        return false;
    }
    return false; // not reached: every phase is named above
}

std::string Snapshot::Text() const {
    return timeUp ? std::string(kTimeUpText) : Countdown::FormatTime(remaining);
}

std::string_view Snapshot::StartCaption() const {
    return RunFlag() ? kPauseCaption : kStartCaption;
}

std::string_view Snapshot::StartPicture() const {
    return RunFlag() ? kPausePicture : kPlayPicture;
}

Countdown::Countdown(const Settings& settings, Clock clock)
    : settings_(settings), clock_(std::move(clock)) {}

std::string Countdown::FormatTime(std::uint32_t seconds) {
    const std::uint32_t hours = seconds / 3600;
    const std::uint32_t minutes = seconds % 3600 / 60;
    const std::uint32_t secs = seconds % 3600 % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%.2u:%.2u:%.2u", hours, minutes, secs);
    return text;
}

void Countdown::Stop() {
    running_ = false;
    Publish();
    Call(hooks.EnableTimer, false);
}

void Countdown::StartOrPause() {
    if (running_) {
        Stop();
        return;
    }
    running_ = true;
    Publish();
    Cue(kReadyCue);
    startedAt_ = clock_();
    taken_ = 0;
    Call(hooks.EnableTimer, true);
}

void Countdown::Reload() {
    Remaining = settings_.Tarvik;
    ended_ = false;
    Publish();
}

void Countdown::Reset() {
    // One change for the host: stopped at the full duration.
    running_ = false;
    Reload();
    Call(hooks.EnableTimer, false);
}

void Countdown::Tick() {
    if (Remaining > 0) {
        const std::uint32_t seconds = SecondsPassed();
        if (seconds == 0)
            return; // early: its second is taken by the next tick
        if (seconds <= Remaining) {
            Remaining = Remaining - seconds;
            if (Remaining <= kLastSeconds)
                Cue(kSecCue);
            Publish();
            // On every such tick, not only at 11: a stall may jump over it, and an output that
            // failed to open at the last chance is tried again.
            if (Remaining > 0 && Remaining <= kLastSeconds + 1 && settings_.EnableSound)
                Call(hooks.ExpectCue);
            return;
        }
        // 00:00:00 was due a second or more ago, and the end a second after it: it is due now.
        Remaining = 0;
    }
    running_ = false;
    ended_ = true;
    Publish();
    Call(hooks.EnableTimer, false);
    Cue(kEndCue);
    if (settings_.QuitFull)
        Call(hooks.ToggleFullScreen);
}

Snapshot Countdown::Now() const {
    Snapshot now;
    now.remaining = Remaining;
    now.duration = settings_.Tarvik;
    now.timeUp = ended_;
    if (running_)
        now.phase = Phase::Running;
    else if (ended_)
        now.phase = Phase::Ended;
    else
        now.phase = Remaining < settings_.Tarvik ? Phase::Paused : Phase::Full;
    return now;
}

void Countdown::Publish() {
    const Snapshot now = Now();
    if (told_ == now)
        return;
    told_ = now;
    Call(hooks.Changed, now);
}

std::uint32_t Countdown::SecondsPassed() {
    const std::int64_t elapsed = (clock_() - startedAt_).count();
    const std::int64_t due = (std::max<std::int64_t>(elapsed, 0) + kEarlyToleranceMs) / 1000;
    const std::int64_t seconds = std::max<std::int64_t>(due - taken_, 0);
    taken_ += seconds;
    return static_cast<std::uint32_t>(
        std::min<std::int64_t>(seconds, std::numeric_limits<std::uint32_t>::max()));
}

void Countdown::Cue(std::string_view name) const {
    if (settings_.EnableSound)
        Call(hooks.PlayCue, name);
}

} // namespace tarvik
