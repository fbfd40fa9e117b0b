// Stands in for the window in the engine's tests: records what the engine does to it.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Countdown.h"

// Stands in for the window: records what the engine does to it. Its clock moves only when a
// test moves it.
class Host {
public:
    tarvik::Settings settings;
    int Tag = 0;
    std::chrono::milliseconds now{0};
    tarvik::Countdown engine{settings, Tag, [this] { return now; }};
    std::string display, caption = "开始", picture = "play";
    bool timerOn = false;
    std::vector<std::string> cues;
    int toggles = 0;
    std::vector<std::string> expectedAt; // the display when the engine said a cue is next

    Host() {
        settings.EnableSound = true;
        settings.QuitFull = false;
        engine.hooks.ShowTime = [this](std::string_view t) { display = t; };
        engine.hooks.SetStartCaption = [this](std::string_view c) { caption = c; };
        engine.hooks.SetStartPicture = [this](std::string_view p) { picture = p; };
        engine.hooks.EnableTimer = [this](bool on) { timerOn = on; };
        engine.hooks.PlayCue = [this](std::string_view c) { cues.emplace_back(c); };
        engine.hooks.ToggleFullScreen = [this] { ++toggles; };
        engine.hooks.ExpectCue = [this] { expectedAt.push_back(display); };
    }

    // A tick on time: a second after the last.
    void Tick() {
        now += std::chrono::seconds(1);
        engine.Tick();
    }

    void Load(std::uint32_t seconds) {
        settings.Tarvik = seconds;
        engine.Reset();
        cues.clear();
    }

    // The invariant that ties the run flag, the timer and the button's look together.
    void ExpectConsistent() const {
        EXPECT_EQ(Tag == 1, timerOn);
        EXPECT_EQ(caption, Tag == 1 ? "暂停" : "开始");
        EXPECT_EQ(picture, Tag == 1 ? "pause" : "play");
    }
};
