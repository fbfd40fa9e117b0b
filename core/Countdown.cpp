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
    case Phase::Over:
        return true;
    case Phase::Full:
    case Phase::Paused:
    case Phase::Ended:
        return false;
    }
    return false; // not reached: every phase is named above
}

std::string Snapshot::Text() const {
    if (over > 0)
        return "-" + Countdown::FormatTime(over);
    return timeUp ? std::string(kTimeUpText) : Countdown::FormatTime(remaining);
}

std::string_view Snapshot::StartCaption() const {
    return RunFlag() ? kPauseCaption : kStartCaption;
}

std::string_view Snapshot::StartPicture() const {
    return RunFlag() ? kPausePicture : kPlayPicture;
}

Countdown::Countdown(Settings settings, Clock clock)
    : settings_(std::move(settings)), clock_(std::move(clock)) {}

void Countdown::SetSettings(const Settings& settings) {
    settings_ = settings;
}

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
    if (running_)
        Pause();
    else
        Start();
}

void Countdown::Pause() {
    if (running_)
        Stop();
}

void Countdown::Start() {
    if (running_)
        return;
    running_ = true;
    Publish();
    if (!running_)
        return; // paused by the host while it was told of the start
    Cue(kReadyCue);
    startedAt_ = clock_();
    taken_ = 0;
    Call(hooks.EnableTimer, true);
}

void Countdown::Reload() {
    Remaining = settings_.Tarvik;
    ended_ = false;
    over_ = 0;
    moved_ = false;
    Publish();
}

void Countdown::Reset() {
    // One change for the host: stopped at the full duration.
    running_ = false;
    Reload();
    Call(hooks.EnableTimer, false);
}

void Countdown::Tick() {
    if (!running_)
        return; // a tick that was already due when the count-down stopped
    if (ended_ && settings_.Overtime) {
        TickOver();
        return;
    }
    if (Remaining > 0) {
        const std::uint32_t seconds = SecondsPassed();
        if (seconds == 0)
            return; // early: its second is taken by the next tick
        if (seconds <= Remaining) {
            const std::uint32_t before = Remaining;
            Remaining = Remaining - seconds;
            TickCue(before);
            Publish();
            // On every such tick, not only ahead of the last seconds: a stall may jump over
            // them, and an output that failed to open at the last chance is tried again.
            if (CueDueNext())
                Call(hooks.ExpectCue);
            return;
        }
        // 00:00:00 was due a second or more ago, and the end a second after it: it is due now.
        const std::uint32_t late = seconds - Remaining - 1;
        Remaining = 0;
        End(late);
        return;
    }
    // The end tick takes its second too, so that the time over's first comes a second later.
    const std::uint32_t seconds = SecondsPassed();
    End(seconds > 1 ? seconds - 1 : 0);
}

void Countdown::End(std::uint32_t late) {
    running_ = settings_.Overtime;
    ended_ = true;
    over_ = settings_.Overtime ? late : 0;
    Publish();
    if (!running_)
        Call(hooks.EnableTimer, false);
    Cue(kEndCue);
    if (settings_.QuitFull)
        Call(hooks.ToggleFullScreen);
}

void Countdown::TickOver() {
    const std::uint32_t seconds = SecondsPassed();
    if (seconds == 0)
        return;
    over_ = over_ + std::min(seconds, std::numeric_limits<std::uint32_t>::max() - over_);
    Publish();
}

void Countdown::TickCue(std::uint32_t before) {
    const Stage was = StageAt(before, settings_);
    const Stage is = StageAt(Remaining, settings_);
    if (is > was)
        Cue(is == Stage::Urgent ? kUrgentCue : kWarnCue);
    else if (Remaining <= kLastSeconds)
        Cue(kSecCue);
}

bool Countdown::CueDueNext() const {
    if (!settings_.EnableSound || Remaining == 0)
        return false;
    return Remaining <= kLastSeconds + 1 ||
           StageAt(Remaining - 1, settings_) > StageAt(Remaining, settings_);
}

void Countdown::MoveMinute(bool more) {
    const auto moved = [more](std::uint32_t value) {
        constexpr std::uint32_t kLargest = std::numeric_limits<std::uint32_t>::max();
        if (more)
            return value > kLargest - kMinute ? kLargest : value + kMinute;
        return value < kMinute ? 0 : value - kMinute;
    };
    const Snapshot now = Now();
    switch (now.phase) {
    case Phase::Running:
    case Phase::Paused: {
        if (ended_) // started again after the end, without the time over: nothing to move
            break;
        const std::uint32_t before = Remaining;
        Remaining = moved(Remaining);
        moved_ = true;
        if (running_ && StageAt(Remaining, settings_) > StageAt(before, settings_))
            TickCue(before);
        break;
    }
    case Phase::Ended:
    case Phase::Over:
        if (settings_.Overtime)
            over_ = moved(over_);
        break;
    case Phase::Full:
        break;
    }
    Publish();
}

Stage Countdown::StageAt(std::uint32_t remaining, const Settings& settings) {
    if (settings.UrgentAt > 0 && remaining <= settings.UrgentAt)
        return Stage::Urgent;
    if (settings.WarnAt > 0 && remaining <= settings.WarnAt)
        return Stage::Warn;
    return Stage::None;
}

Snapshot Countdown::Now() const {
    Snapshot now;
    now.remaining = Remaining;
    now.duration = settings_.Tarvik;
    now.timeUp = ended_;
    now.over = over_;
    now.stage = over_ > 0 ? Stage::Urgent : StageAt(Remaining, settings_);
    if (running_)
        now.phase = ended_ && settings_.Overtime ? Phase::Over : Phase::Running;
    else if (ended_)
        now.phase = Phase::Ended;
    else
        now.phase = Remaining < settings_.Tarvik || moved_ ? Phase::Paused : Phase::Full;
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
