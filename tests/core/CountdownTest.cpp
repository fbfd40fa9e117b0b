#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Countdown.h"
#include "DurationFields.h"

namespace {

using tarvik::Countdown;

struct FormatCase {
    std::uint32_t seconds;
    const char* text;
};

class FormatTimeTest : public testing::TestWithParam<FormatCase> {};

TEST_P(FormatTimeTest, ShowsHoursMinutesSeconds) {
    EXPECT_EQ(Countdown::FormatTime(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, FormatTimeTest,
                         testing::Values(FormatCase{0, "00:00:00"}, FormatCase{59, "00:00:59"},
                                         FormatCase{61, "00:01:01"}, FormatCase{120, "00:02:00"},
                                         FormatCase{3600, "01:00:00"},
                                         FormatCase{86399, "23:59:59"},
                                         FormatCase{360000, "100:00:00"},
                                         FormatCase{4294967295u, "1193046:28:15"}));

// Stands in for the window: records what the engine does to it.
class Host {
public:
    tarvik::Settings settings;
    int Tag = 0;
    Countdown engine{settings, Tag};
    std::string display, caption = "开始", picture = "play";
    bool timerOn = false;
    std::vector<std::string> cues;
    int toggles = 0;

    Host() {
        settings.EnableSound = true;
        settings.QuitFull = false;
        engine.hooks.ShowTime = [this](std::string_view t) { display = t; };
        engine.hooks.SetStartCaption = [this](std::string_view c) { caption = c; };
        engine.hooks.SetStartPicture = [this](std::string_view p) { picture = p; };
        engine.hooks.EnableTimer = [this](bool on) { timerOn = on; };
        engine.hooks.PlayCue = [this](std::string_view c) { cues.emplace_back(c); };
        engine.hooks.ToggleFullScreen = [this] { ++toggles; };
    }

    void Load(std::uint32_t seconds) {
        settings.Tarvik = seconds;
        engine.btnResetClick();
        cues.clear();
    }

    // The invariant that ties the run flag, the timer and the button's look together.
    void ExpectConsistent() const {
        EXPECT_EQ(Tag == 1, timerOn);
        EXPECT_EQ(caption, Tag == 1 ? "暂停" : "开始");
        EXPECT_EQ(picture, Tag == 1 ? "pause" : "play");
    }
};

class CountdownTest : public testing::Test {
protected:
    void SetUp() override { tarvik::Remaining = 0; }
    Host host;
};

TEST_F(CountdownTest, StartAndPauseToggleTheRunState) {
    host.Load(30);
    host.engine.btnStartClick();
    EXPECT_EQ(host.Tag, 1);
    EXPECT_EQ(host.cues, std::vector<std::string>{"ready"});
    host.ExpectConsistent();
    host.engine.btnStartClick();
    EXPECT_EQ(host.Tag, 0);
    EXPECT_EQ(host.cues.size(), 1u) << "pausing asks for no cue";
    host.ExpectConsistent();
    EXPECT_EQ(tarvik::Remaining, 30u);
}

TEST_F(CountdownTest, PauseAtSevenSecondsAndResumeWhereItStopped) {
    host.Load(8);
    host.engine.btnStartClick();
    host.engine.Timer1Timer();
    EXPECT_EQ(host.display, "00:00:07");
    host.engine.btnStartClick();
    host.engine.btnStartClick();
    host.cues.clear();
    host.engine.Timer1Timer();
    EXPECT_EQ(host.display, "00:00:06");
    EXPECT_EQ(host.cues, std::vector<std::string>{"sec"});
}

TEST_F(CountdownTest, ResetWhileRunningStopsAndReloads) {
    host.Load(90);
    host.engine.btnStartClick();
    host.engine.Timer1Timer();
    host.engine.Timer1Timer();
    host.engine.btnResetClick();
    EXPECT_EQ(tarvik::Remaining, 90u);
    EXPECT_EQ(host.display, "00:01:30");
    EXPECT_EQ(host.Tag, 0);
    host.ExpectConsistent();
}

// A run from N: ticks 1..N show N-1 .. 0, "sec" with each that shows 10 or less, and tick N+1
// runs the end sequence.
class RunTest : public CountdownTest, public testing::WithParamInterface<std::uint32_t> {};

TEST_P(RunTest, CountsDownThenEndsOneTickAfterZero) {
    const std::uint32_t n = GetParam();
    host.Load(n);
    host.engine.btnStartClick();
    EXPECT_EQ(host.cues, std::vector<std::string>{"ready"});
    for (std::uint32_t tick = 1; tick <= n; ++tick) {
        host.cues.clear();
        host.engine.Timer1Timer();
        const std::uint32_t left = n - tick;
        EXPECT_EQ(host.display, Countdown::FormatTime(left)) << "tick " << tick;
        EXPECT_EQ(host.cues,
                  left <= 10 ? std::vector<std::string>{"sec"} : std::vector<std::string>{})
            << "tick " << tick;
        EXPECT_EQ(host.Tag, 1);
    }
    host.cues.clear();
    host.engine.Timer1Timer();
    EXPECT_EQ(host.display, "时间到了");
    EXPECT_EQ(host.cues, std::vector<std::string>{"end"});
    EXPECT_EQ(host.Tag, 0);
    host.ExpectConsistent();
    EXPECT_EQ(host.toggles, 0);
}

INSTANTIATE_TEST_SUITE_P(Durations, RunTest, testing::Values(0u, 1u, 10u, 11u, 12u));

TEST_F(CountdownTest, StartAfterTheEndRunsTheEndAgain) {
    host.settings.QuitFull = true;
    host.Load(1);
    host.engine.btnStartClick();
    host.engine.Timer1Timer();
    host.engine.Timer1Timer();
    EXPECT_EQ(host.toggles, 1);
    host.cues.clear();
    host.engine.btnStartClick();
    host.engine.Timer1Timer();
    EXPECT_EQ(host.cues, (std::vector<std::string>{"ready", "end"}));
    EXPECT_EQ(host.display, "时间到了");
    EXPECT_EQ(host.toggles, 2);
    EXPECT_EQ(tarvik::Remaining, 0u) << "only Reset reloads the duration";
}

TEST_F(CountdownTest, SoundOffAsksForNoCueAtAll) {
    host.settings.EnableSound = false;
    host.Load(2);
    host.engine.btnStartClick();
    for (int i = 0; i < 3; ++i)
        host.engine.Timer1Timer();
    EXPECT_EQ(host.display, "时间到了");
    EXPECT_TRUE(host.cues.empty());
}

TEST_F(CountdownTest, EmptyHooksDoNothing) {
    tarvik::Settings settings;
    int tag = 0;
    Countdown bare(settings, tag);
    settings.Tarvik = 1;
    bare.btnResetClick();
    bare.btnStartClick();
    bare.Timer1Timer();
    bare.Timer1Timer();
    EXPECT_EQ(tag, 0);
}

TEST_F(CountdownTest, FailedTimerLeavesThePauseLookUntilTheNextPress) {
    host.Load(5);
    host.engine.hooks.EnableTimer = [this](bool on) {
        if (on)
            throw std::runtime_error("Not enough timers available");
        host.timerOn = false;
    };
    EXPECT_THROW(host.engine.btnStartClick(), std::runtime_error);
    EXPECT_EQ(host.Tag, 1);
    EXPECT_EQ(host.caption, "暂停");
    EXPECT_EQ(host.picture, "pause");
    EXPECT_EQ(host.cues, std::vector<std::string>{"ready"});
    host.engine.btnStartClick();
    EXPECT_EQ(host.Tag, 0);
    host.ExpectConsistent();
}

} // namespace

namespace {

struct FieldsCase {
    std::int32_t h, m, s;
    const char* preview;
    std::uint32_t duration;
};

class DurationFieldsTest : public testing::TestWithParam<FieldsCase> {};

TEST_P(DurationFieldsTest, PreviewShowsTheFieldsAndTheSumWraps) {
    const FieldsCase& c = GetParam();
    EXPECT_EQ(tarvik::FormatFields(c.h, c.m, c.s), c.preview);
    EXPECT_EQ(tarvik::DurationOf(c.h, c.m, c.s), c.duration);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DurationFieldsTest,
    testing::Values(FieldsCase{0, 0, 30, "00:00:30", 30}, FieldsCase{5, 0, 30, "05:00:30", 18030},
                    FieldsCase{0, 75, 0, "00:75:00", 4500}, FieldsCase{0, 0, 0, "00:00:00", 0},
                    FieldsCase{23, 59, 59, "23:59:59", 86399},
                    // typed far beyond the range and confirmed with Enter: the sum wraps
                    FieldsCase{0, 0, 2147483647, "00:00:2147483647", 2147483647u},
                    FieldsCase{99, 99999999, 0, "99:99999999:00",
                               static_cast<std::uint32_t>(99u * 3600u + 99999999u * 60u)}));

} // namespace
