#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "CaseName.h"
#include "Countdown.h"
#include "CountdownHost.h"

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

// Hours are not cut at a day or at two digits: 360000 / 3600 gives 100. The last case is the
// largest 32-bit value: 1193046 hours take 4294965600 seconds, and the 1695 left over are 28
// minutes and 15 seconds.
INSTANTIATE_TEST_SUITE_P(Table, FormatTimeTest,
                         testing::Values(FormatCase{0, "00:00:00"}, FormatCase{59, "00:00:59"},
                                         FormatCase{61, "00:01:01"}, FormatCase{120, "00:02:00"},
                                         FormatCase{3600, "01:00:00"},
                                         FormatCase{86399, "23:59:59"},
                                         FormatCase{360000, "100:00:00"},
                                         FormatCase{4294967295u, "1193046:28:15"}));

// GoogleTest builds a new fixture for each test, so no clock time, cue or setting carries over
// from one test to the next.
class CountdownTest : public testing::Test {
protected:
    Host host;
};

TEST_F(CountdownTest, StartAndPauseToggleTheRunState) {
    host.Load(30);
    host.Engine().StartOrPause();
    EXPECT_EQ(host.Tag, 1);
    EXPECT_EQ(host.cues, std::vector<std::string>{"ready"});
    host.ExpectConsistent();
    host.Engine().StartOrPause();
    EXPECT_EQ(host.Tag, 0);
    EXPECT_EQ(host.cues.size(), 1u) << "pausing asks for no cue";
    host.ExpectConsistent();
    EXPECT_EQ(host.Remaining(), 30u);
}

TEST_F(CountdownTest, PauseAtSevenSecondsAndResumeWhereItStopped) {
    host.Load(8);
    host.Engine().StartOrPause();
    host.Tick();
    EXPECT_EQ(host.display, "00:00:07");
    host.Engine().StartOrPause();
    host.Engine().StartOrPause();
    host.cues.clear();
    host.Tick();
    EXPECT_EQ(host.display, "00:00:06");
    EXPECT_EQ(host.cues, std::vector<std::string>{"sec"});
}

TEST_F(CountdownTest, ResetWhileRunningStopsAndReloads) {
    host.Load(90);
    host.Engine().StartOrPause();
    host.Tick();
    host.Tick();
    host.Engine().Reset();
    EXPECT_EQ(host.Remaining(), 90u);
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
    host.Engine().StartOrPause();
    EXPECT_EQ(host.cues, std::vector<std::string>{"ready"});
    for (std::uint32_t tick = 1; tick <= n; ++tick) {
        host.cues.clear();
        host.Tick();
        const std::uint32_t left = n - tick;
        EXPECT_EQ(host.display, Countdown::FormatTime(left)) << "tick " << tick;
        EXPECT_EQ(host.cues,
                  left <= 10 ? std::vector<std::string>{"sec"} : std::vector<std::string>{})
            << "tick " << tick;
        EXPECT_EQ(host.Tag, 1);
    }
    host.cues.clear();
    host.Tick();
    EXPECT_EQ(host.display, "时间到了");
    EXPECT_EQ(host.cues, std::vector<std::string>{"end"});
    EXPECT_EQ(host.Tag, 0);
    host.ExpectConsistent();
    EXPECT_EQ(host.toggles, 0);
}

// 10, 11 and 12 lie on both sides of the point where the "sec" cues begin; 0 and 1 are the
// shortest runs.
INSTANTIATE_TEST_SUITE_P(Durations, RunTest, testing::Values(0u, 1u, 10u, 11u, 12u));

TEST_F(CountdownTest, StartAfterTheEndRunsTheEndAgain) {
    host.settings.QuitFull = true;
    host.Load(1);
    host.Engine().StartOrPause();
    host.Tick();
    host.Tick();
    EXPECT_EQ(host.toggles, 1);
    host.cues.clear();
    host.Engine().StartOrPause();
    host.Tick();
    EXPECT_EQ(host.cues, (std::vector<std::string>{"ready", "end"}));
    EXPECT_EQ(host.display, "时间到了");
    EXPECT_EQ(host.toggles, 2);
    EXPECT_EQ(host.Remaining(), 0u) << "only Reset reloads the duration";
}

// The sound output may sleep between cues: the engine says a tick ahead when the last seconds
// begin, so that the first "sec" is not late.
TEST_F(CountdownTest, SaysOnEveryTickFromElevenSecondsOnThatACueIsDueNext) {
    host.Load(13);
    host.Engine().StartOrPause();
    for (int i = 0; i < 3; ++i)
        host.Tick();
    EXPECT_EQ(host.expectedAt, (std::vector<std::string>{"00:00:11", "00:00:10"}));
    host.expectedAt.clear();
    host.Load(20);
    host.Engine().StartOrPause();
    host.now += std::chrono::seconds(12);
    host.Engine().Tick();
    EXPECT_EQ(host.expectedAt, std::vector<std::string>{"00:00:08"}) << "a stall over 11";
    host.Load(1);
    host.expectedAt.clear();
    host.Engine().StartOrPause();
    host.Tick();
    EXPECT_TRUE(host.expectedAt.empty()) << "nothing left: the end cue is the last";
    host.settings.EnableSound = false;
    host.expectedAt.clear();
    host.Load(12);
    host.Engine().StartOrPause();
    host.Tick();
    EXPECT_TRUE(host.expectedAt.empty()) << "sound off";
}

TEST_F(CountdownTest, SoundOffAsksForNoCueAtAll) {
    host.settings.EnableSound = false;
    host.Load(2);
    host.Engine().StartOrPause();
    for (int i = 0; i < 3; ++i)
        host.Tick();
    EXPECT_EQ(host.display, "时间到了");
    EXPECT_TRUE(host.cues.empty());
}

TEST_F(CountdownTest, EmptyHooksDoNothing) {
    tarvik::Settings settings;
    settings.Tarvik = 1;
    std::chrono::milliseconds now{0};
    Countdown bare(settings, [&now] { return now += std::chrono::seconds(1); });
    bare.Reset();
    bare.StartOrPause();
    bare.Tick();
    bare.Tick();
    EXPECT_EQ(bare.Now().phase, tarvik::Phase::Ended);
}

// The host learns of every change from the one hook, and of nothing else: each step below
// changes the snapshot (1) or leaves it as it was (0).
TEST_F(CountdownTest, TheHookIsToldWhenAndOnlyWhenTheSnapshotChanges) {
    host.Load(3);
    struct Step {
        const char* what;
        std::function<void()> run;
        int changes;
    };
    const std::vector<Step> steps{
        {"reset at the full duration", [&] { host.Engine().Reset(); }, 0},
        {"stop while stopped", [&] { host.Engine().Stop(); }, 0},
        {"start", [&] { host.Engine().StartOrPause(); }, 1},
        {"a tick too early",
         [&] { host.now += std::chrono::milliseconds(500), host.Engine().Tick(); }, 0},
        {"a tick on its second",
         [&] { host.now += std::chrono::milliseconds(500), host.Engine().Tick(); }, 1},
        {"pause", [&] { host.Engine().StartOrPause(); }, 1},
        {"stop while paused", [&] { host.Engine().Stop(); }, 0},
        {"reset while paused", [&] { host.Engine().Reset(); }, 1},
        {"start again", [&] { host.Engine().StartOrPause(); }, 1},
        {"a stall past zero: the end at once",
         [&] { host.now += std::chrono::hours(1), host.Engine().Tick(); }, 1},
        {"start after the end", [&] { host.Engine().StartOrPause(); }, 1},
        {"the end again", [&] { host.Tick(); }, 1},
        {"reload", [&] { host.Engine().Reload(); }, 1},
        {"reload at the full duration", [&] { host.Engine().Reload(); }, 0},
    };
    for (const Step& step : steps) {
        host.changes = 0;
        step.run();
        EXPECT_EQ(host.changes, step.changes) << step.what;
        host.ExpectConsistent();
    }
}

TEST_F(CountdownTest, FailedTimerLeavesThePauseLookUntilTheNextPress) {
    host.Load(5);
    host.Engine().hooks.EnableTimer = [this](bool on) {
        if (on)
            throw std::runtime_error("Not enough timers available");
        host.timerOn = false;
    };
    EXPECT_THROW(host.Engine().StartOrPause(), std::runtime_error);
    EXPECT_EQ(host.Tag, 1);
    EXPECT_EQ(host.caption, "暂停");
    EXPECT_EQ(host.picture, "pause");
    EXPECT_EQ(host.cues, std::vector<std::string>{"ready"});
    host.Engine().StartOrPause();
    EXPECT_EQ(host.Tag, 0);
    host.ExpectConsistent();
}

// A run against the clock: each event is a press of Start/Pause or a tick at a time in ms since
// the first press, and what a tick shows and which cues it asks for ("" for a press).
struct ClockEvent {
    char what; // 'S' Start/Pause, 'T' tick
    int at;
    // The defaults let a press be written as {'S', 0} and a tick without a cue leave its last
    // field out.
    const char* display = "";
    const char* cues = "";
};

struct RealTimeCase {
    const char* name;
    std::uint32_t duration;
    std::vector<ClockEvent> events;
};

// An empty list gives "", which equals the default of ClockEvent::cues; two cues give "ready end",
// with no space at either end.
std::string Joined(const std::vector<std::string>& cues) {
    std::ostringstream out;
    for (std::size_t i = 0; i < cues.size(); ++i)
        out << (i ? " " : "") << cues[i];
    return out.str();
}

class RealTimeTest : public CountdownTest, public testing::WithParamInterface<RealTimeCase> {};

TEST_P(RealTimeTest, TicksTakeOffTheSecondsThatReallyPassed) {
    host.Load(GetParam().duration);
    for (const ClockEvent& e : GetParam().events) {
        host.now = std::chrono::milliseconds(e.at);
        host.cues.clear();
        if (e.what == 'S') {
            host.Engine().StartOrPause();
            continue;
        }
        host.Engine().Tick();
        EXPECT_EQ(host.display, e.display) << "tick at " << e.at << " ms";
        EXPECT_EQ(Joined(host.cues), e.cues) << "tick at " << e.at << " ms";
    }
    host.ExpectConsistent();
}

// Seconds are counted on a grid from the start, not from the previous tick: after a tick at 2600,
// the one at 3000 still takes a second. A tick slightly early counts as its second, so 2950 takes
// the third one, but 1900 is too early to take the second. A resume starts a new grid, and the
// half second run before the pause at 1500 is not counted.
INSTANTIATE_TEST_SUITE_P(
    Table, RealTimeTest,
    testing::Values(
        RealTimeCase{"ticks_a_little_early_or_late_take_one_second_each",
                     3,
                     {{'S', 0},
                      {'T', 999, "00:00:02", "sec"},
                      {'T', 2003, "00:00:01", "sec"},
                      {'T', 3400, "00:00:00", "sec"},
                      {'T', 3998, "时间到了", "end"}}},
        // The timer keeps its grid: after a late tick the next comes on time.
        RealTimeCase{"a_tick_half_a_second_late_takes_one_second",
                     30,
                     {{'S', 0}, {'T', 1500, "00:00:29"}, {'T', 2000, "00:00:28"}}},
        RealTimeCase{"a_tick_600_ms_late_takes_one_second",
                     30,
                     {{'S', 0},
                      {'T', 1000, "00:00:29"},
                      {'T', 2600, "00:00:28"},
                      {'T', 3000, "00:00:27"},
                      {'T', 4000, "00:00:26"}}},
        RealTimeCase{"a_tick_900_ms_late_takes_one_second",
                     30,
                     {{'S', 0}, {'T', 1900, "00:00:29"}, {'T', 2000, "00:00:28"}}},
        // Nearly a second late is a few ms early for the next second, which it takes too.
        RealTimeCase{"a_tick_999_ms_late_takes_what_passed_and_the_next_none",
                     30,
                     {{'S', 0},
                      {'T', 1000, "00:00:29"},
                      {'T', 2999, "00:00:27"},
                      {'T', 3000, "00:00:27"},
                      {'T', 4000, "00:00:26"}}},
        RealTimeCase{"a_stall_of_a_second_and_more_takes_what_passed",
                     30,
                     {{'S', 0},
                      {'T', 1000, "00:00:29"},
                      {'T', 2850, "00:00:28"},
                      {'T', 3000, "00:00:27"},
                      {'T', 5000, "00:00:25"}}},
        RealTimeCase{"a_tick_a_few_ms_early_counts_as_its_second",
                     30,
                     {{'S', 0},
                      {'T', 999, "00:00:29"},
                      {'T', 1999, "00:00:28"},
                      {'T', 2950, "00:00:27"},
                      {'T', 4000, "00:00:26"}}},
        RealTimeCase{
            "a_stall_tick_a_little_early_takes_its_last_second_too",
            30,
            {{'S', 0}, {'T', 1000, "00:00:29"}, {'T', 3990, "00:00:26"}, {'T', 5000, "00:00:25"}}},
        RealTimeCase{
            "a_tick_far_too_early_takes_nothing",
            30,
            {{'S', 0}, {'T', 1000, "00:00:29"}, {'T', 1500, "00:00:29"}, {'T', 2000, "00:00:28"}}},
        RealTimeCase{
            "a_five_second_stall_is_made_up_by_the_next_tick",
            30,
            {{'S', 0}, {'T', 1000, "00:00:29"}, {'T', 7000, "00:00:23"}, {'T', 8000, "00:00:22"}}},
        RealTimeCase{"a_stall_into_the_last_seconds_asks_for_one_cue",
                     12,
                     {{'S', 0}, {'T', 1000, "00:00:11"}, {'T', 6000, "00:00:06", "sec"}}},
        RealTimeCase{"a_stall_up_to_zero_ends_a_tick_later",
                     5,
                     {{'S', 0},
                      {'T', 1000, "00:00:04", "sec"},
                      {'T', 5000, "00:00:00", "sec"},
                      {'T', 6000, "时间到了", "end"}}},
        RealTimeCase{"a_stall_past_zero_ends_at_once_and_a_new_start_ends_again",
                     5,
                     {{'S', 0},
                      {'T', 1000, "00:00:04", "sec"},
                      {'T', 9400, "时间到了", "end"},
                      {'S', 20000},
                      {'T', 21000, "时间到了", "end"}}},
        RealTimeCase{"a_pause_stops_the_clock_and_a_resume_starts_a_fresh_second",
                     30,
                     {{'S', 0},
                      {'T', 1000, "00:00:29"},
                      {'S', 1500},
                      {'S', 101500},
                      {'T', 102500, "00:00:28"},
                      {'T', 103500, "00:00:27"}}}),
    CaseName);

TEST_F(CountdownTest, AStallPastZeroLeavesNothingToGo) {
    host.Load(5);
    host.Engine().StartOrPause();
    host.now = std::chrono::hours(2);
    host.Engine().Tick();
    EXPECT_EQ(host.Remaining(), 0u);
    EXPECT_EQ(host.Tag, 0);
}

} // namespace
