#include <gtest/gtest.h>

#include <vector>

#include "CaseName.h"
#include "EndLine.h"

namespace {

using tarvik::Phase;

struct EndTimeCase {
    const char* name;
    std::uint32_t endOfDay, remaining;
    const char* text;
};

class EndTimeTest : public testing::TestWithParam<EndTimeCase> {};

TEST_P(EndTimeTest, ShowsTheClockTimeOfTheEnd) {
    EXPECT_EQ(tarvik::EndTimeText(GetParam().endOfDay, GetParam().remaining), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndTimeTest,
    testing::Values(EndTimeCase{"minutes_only", 10 * 3600 + 45 * 60 + 59, 2700, "结束时间 10:45"},
                    EndTimeCase{"a_minute_left_still_in_minutes", 38730, 60, "结束时间 10:45"},
                    EndTimeCase{"seconds_in_the_last_minute", 38730, 59, "结束时间 10:45:30"},
                    EndTimeCase{"midnight_is_00", 24 * 3600, 3600, "结束时间 00:00"},
                    EndTimeCase{"twenty_four_hours", 23 * 3600 + 5 * 60, 600, "结束时间 23:05"}),
    CaseName);

// 2027-03-28 01:00 UTC, when Central Europe goes from +1 h to summer time, +2 h.
constexpr std::int64_t kSummerMs = 1806195600000;
constexpr std::int64_t kMinuteMs = 60000, kHourMs = 60 * kMinuteMs;

// A wall clock that a test sets and moves, in Central Europe, counting its reads of the zone.
struct SetClock {
    std::int64_t nowMs = 0;
    int zoneReads = 0;
    tarvik::WallClock Clock() {
        return {[this] { return nowMs; },
                [this](std::int64_t utc) {
                    ++zoneReads;
                    return utc < kSummerMs ? 3600 : 7200;
                }};
    }
};

tarvik::Snapshot Running(std::uint32_t remaining) {
    tarvik::Snapshot now;
    now.phase = Phase::Running;
    now.remaining = remaining;
    return now;
}

// Each step moves the system's clock by `clockMs` and the count-down by `seconds` (a tick on time
// moves both by a second), then reads the line.
struct Step {
    std::int64_t clockMs;
    std::uint32_t seconds;
    const char* text;
    int zoneReads; // in all, after the step
};
struct FollowCase {
    const char* name;
    std::int64_t startMs; // the system's clock at the start
    std::uint32_t remaining;
    std::vector<Step> steps;
};

class EndLineFollowTest : public testing::TestWithParam<FollowCase> {};

TEST_P(EndLineFollowTest, FollowsTheSystemsClockAndTheZone) {
    SetClock wall;
    wall.nowMs = GetParam().startMs;
    tarvik::EndLine line(wall.Clock());
    std::uint32_t remaining = GetParam().remaining;
    int step = 0;
    for (const Step& s : GetParam().steps) {
        wall.nowMs += s.clockMs;
        remaining -= s.seconds;
        EXPECT_EQ(line.Text(Running(remaining), true), s.text) << "step " << step;
        EXPECT_EQ(wall.zoneReads, s.zoneReads) << "step " << step;
        ++step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, EndLineFollowTest,
    testing::Values(
        // 01:50 winter time, 30 minutes left: the end is after the change, at 03:20 summer time.
        FollowCase{"an_end_past_the_summer_time_change",
                   kSummerMs - 10 * kMinuteMs,
                   1800,
                   {{0, 0, "结束时间 03:20", 1},
                    {1000, 1, "结束时间 03:20", 1},
                    {15 * kMinuteMs, 900, "结束时间 03:20", 1}}},
        // Ticks on time, a little late or early each, read no zone and keep the seconds.
        FollowCase{"ticks_on_time_read_no_zone",
                   kSummerMs + 8 * kHourMs, // 11:00:00 summer time
                   50,
                   {{0, 0, "结束时间 11:00:50", 1},
                    {1040, 1, "结束时间 11:00:50", 1},
                    {960, 1, "结束时间 11:00:50", 1},
                    {1003, 1, "结束时间 11:00:50", 1}}},
        // The system's clock set an hour on, then back: the end follows at the next tick.
        FollowCase{"the_clock_set_an_hour_on_and_back",
                   kSummerMs + 8 * kHourMs,
                   2700,
                   {{0, 0, "结束时间 11:45", 1},
                    {1000 + kHourMs, 1, "结束时间 12:45", 2},
                    {1000, 1, "结束时间 12:45", 2},
                    {1000 - kHourMs, 1, "结束时间 11:45", 3}}},
        // A stall of the machine (the count-down takes the seconds that passed): the end stays.
        FollowCase{"a_stall_keeps_the_end",
                   kSummerMs + 8 * kHourMs,
                   2700,
                   {{0, 0, "结束时间 11:45", 1}, {90000, 90, "结束时间 11:45", 1}}}),
    CaseName);

TEST(EndLine, ShownOnlyWhileItRunsWithShowEnd) {
    SetClock wall;
    tarvik::EndLine line(wall.Clock());
    EXPECT_EQ(line.Text(Running(60), false), "");
    tarvik::Snapshot paused = Running(60);
    paused.phase = Phase::Paused;
    EXPECT_EQ(line.Text(paused, true), "");
    EXPECT_EQ(wall.zoneReads, 0);
}

} // namespace
