#include "Countdown.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

namespace tarvik {

std::uint32_t Remaining = 0;

namespace {
// A tick this much before its second still counts as it: the timer may fire a little early, and
// the clock may read a little late (GetTickCount64 moves in steps of 10 to 16 ms).
constexpr std::int64_t kEarlyToleranceMs = 50;
} // namespace

Countdown::Countdown(const Settings& settings, int& runFlag, Clock clock)
    : settings_(settings), running_(runFlag), clock_(std::move(clock)) {}

std::string Countdown::FormatTime(std::uint32_t seconds) {
    const std::uint32_t hours = seconds / 3600;
    const std::uint32_t minutes = seconds % 3600 / 60;
    const std::uint32_t secs = seconds % 3600 % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%.2u:%.2u:%.2u", hours, minutes, secs);
    return text;
}

void Countdown::Stop() {
    Call(hooks.SetStartCaption, kStartCaption);
    running_ = 0;
    Call(hooks.SetStartPicture, kPlayPicture);
    Call(hooks.EnableTimer, false);
}

void Countdown::StartOrPause() {
    if (running_ != 0) {
        Stop();
        return;
    }
    Call(hooks.SetStartCaption, kPauseCaption);
    running_ = 1;
    Call(hooks.SetStartPicture, kPausePicture);
    Cue(kReadyCue);
    startedAt_ = clock_();
    taken_ = 0;
    Call(hooks.EnableTimer, true);
}

void Countdown::Reload() {
    Remaining = settings_.Tarvik;
    ended_ = false;
    Call(hooks.ShowTime, FormatTime(Remaining));
}

void Countdown::Reset() {
    Stop();
    Reload();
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
            Call(hooks.ShowTime, FormatTime(Remaining));
            // On every such tick, not only at 11: a stall may jump over it, and an output that
            // failed to open at the last chance is tried again.
            if (Remaining > 0 && Remaining <= kLastSeconds + 1 && settings_.EnableSound)
                Call(hooks.ExpectCue);
            return;
        }
        // 00:00:00 was due a second or more ago, and the end a second after it: it is due now.
        Remaining = 0;
    }
    Stop();
    Cue(kEndCue);
    ended_ = true;
    Call(hooks.ShowTime, kTimeUpText);
    if (settings_.QuitFull)
        Call(hooks.ToggleFullScreen);
}

Phase Countdown::CurrentPhase() const {
    if (running_ != 0)
        return Phase::Running;
    if (ended_)
        return Phase::Ended;
    return Remaining < settings_.Tarvik ? Phase::Paused : Phase::Full;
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
