// Stands in for the window in the engine's tests: records what the engine does to it.
#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "Countdown.h"
#include "PhaseLetter.h"

// Stands in for the window: records what the engine does to it. Its clock moves only when a
// test moves it.
class Host {
public:
    tarvik::Settings settings;
    std::chrono::milliseconds now{0};
    tarvik::Countdown engine{settings, [this] { return now; }};
    // The engine, given the settings as they stand now: the tests change them as the window's
    // dialog would, and the engine keeps its own copy.
    tarvik::Countdown& Engine() {
        engine.SetSettings(settings);
        return engine;
    }
    // What the window shows, as the engine's one hook told it.
    int Tag = 0;
    std::string display, caption = "开始", picture = "play";
    int changes = 0; // calls of the hook
    bool timerOn = false;
    std::vector<std::string> cues;
    int toggles = 0;
    std::vector<std::string> expectedAt; // the display when the engine said a cue is next

    Host() {
        settings.EnableSound = true;
        settings.QuitFull = false;
        engine.hooks.Changed = [this](const tarvik::Snapshot& s) {
            EXPECT_EQ(s, engine.Now()) << "the hook is told where the engine stands";
            ++changes;
            Tag = s.RunFlag();
            display = s.Text();
            caption = s.StartCaption();
            picture = s.StartPicture();
        };
        engine.hooks.EnableTimer = [this](bool on) { timerOn = on; };
        engine.hooks.PlayCue = [this](std::string_view c) { cues.emplace_back(c); };
        engine.hooks.ToggleFullScreen = [this] { ++toggles; };
        engine.hooks.ExpectCue = [this] { expectedAt.push_back(display); };
    }

    std::uint32_t Remaining() const { return engine.Now().remaining; }

    // A tick on time: a second after the last.
    void Tick() {
        now += std::chrono::seconds(1);
        Engine().Tick();
    }

    void Load(std::uint32_t seconds) {
        settings.Tarvik = seconds;
        Engine().Reset();
        cues.clear();
    }

    // The invariant that ties the run flag, the timer and the button's look together.
    void ExpectConsistent() const {
        EXPECT_EQ(Tag == 1, timerOn);
        EXPECT_EQ(caption, Tag == 1 ? "暂停" : "开始");
        EXPECT_EQ(picture, Tag == 1 ? "pause" : "play");
    }
};
