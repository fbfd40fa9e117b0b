#include "Countdown.h"

#include <cstdio>

namespace tarvik {

std::uint32_t Remaining = 0;

Countdown::Countdown(const Settings& settings, int& runFlag) : settings_(settings), Tag(runFlag) {}

std::string Countdown::FormatTime(std::uint32_t seconds) {
    const std::uint32_t hours = seconds / 3600;
    const std::uint32_t minutes = seconds % 3600 / 60;
    const std::uint32_t secs = seconds % 3600 % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%.2u:%.2u:%.2u", hours, minutes, secs);
    return text;
}

void Countdown::StopTimer() {
    Call(hooks.SetStartCaption, kStartCaption);
    Tag = 0;
    Call(hooks.SetStartPicture, kPlayPicture);
    Call(hooks.EnableTimer, false);
}

void Countdown::btnStartClick() {
    if (Tag != 0) {
        StopTimer();
        return;
    }
    Call(hooks.SetStartCaption, kPauseCaption);
    Tag = 1;
    Call(hooks.SetStartPicture, kPausePicture);
    Cue(kReadyCue);
    Call(hooks.EnableTimer, true);
}

void Countdown::btnResetClick() {
    StopTimer();
    Remaining = settings_.Tarvik;
    Call(hooks.ShowTime, FormatTime(Remaining));
}

void Countdown::Timer1Timer() {
    if (Remaining > 0) {
        Remaining = Remaining - 1;
        if (Remaining <= kLastSeconds)
            Cue(kSecCue);
        Call(hooks.ShowTime, FormatTime(Remaining));
        return;
    }
    StopTimer();
    Cue(kEndCue);
    Call(hooks.ShowTime, kTimeUpText);
    if (settings_.QuitFull)
        Call(hooks.ToggleFullScreen);
}

void Countdown::Cue(std::string_view name) const {
    if (settings_.EnableSound)
        Call(hooks.PlayCue, name);
}

} // namespace tarvik
