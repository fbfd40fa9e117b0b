// The room's count-down through the real engine: the warning stages, the time over and the
// minute keys, step by step on a clock that only the test moves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "CountdownHost.h"

namespace {

using tarvik::Stage;

// S Start/Pause, T a tick at `at` ms, + and - the minute keys, R Reset. After each: the display,
// the cues it asked for (space-separated), the stage (n none, w warn, u urgent) and the phase
// (F full, R running, P paused, E ended, V counting the time over).
struct Step {
    char what;
    // Milliseconds on the host's clock from the start of the case, not from the step before. A
    // jump between two rows is a stall, as from 0 to 25000 with a single tick.
    std::int64_t at;
    // The whole text on show after the step. The test does not clear the host's display between
    // steps, so a step that changes nothing repeats the text of the row above.
    const char* display;
    const char* cues;
    char stage;
    char phase;
};

struct RoomCase {
    const char* name;
    // In seconds. A stage holds as soon as the remaining time equals its threshold: with warnAt 8
    // the tick that shows 00:00:08 is already 'w'. Where both are reached, urgent wins. A
    // threshold of 0 keeps its stage off for the whole count, 00:00:00 included.
    std::uint32_t duration, warnAt, urgentAt;
    // Decides what follows the end: with true the phase goes to V and the display counts on below
    // zero; with false it goes to E and the minute keys no longer act.
    bool overtime;
    // Played in order on one host, so each row starts from the state that the rows above have
    // left.
    std::vector<Step> steps;
};

char Letter(Stage stage) {
    switch (stage) {
    case Stage::None:
        return 'n';
    case Stage::Warn:
        return 'w';
    case Stage::Urgent:
        return 'u';
    }
    // Reached only by a value outside the enumerators. No row expects '?', so such a stage fails
    // its step instead of passing for a known one.
    return '?';
}

class RoomCountdownTest : public testing::TestWithParam<RoomCase> {};

TEST_P(RoomCountdownTest, ShowsStagesTimeOverAndMinutes) {
    const RoomCase& c = GetParam();
    Host host;
    host.settings.WarnAt = c.warnAt;
    host.settings.UrgentAt = c.urgentAt;
    host.settings.Overtime = c.overtime;
    host.Load(c.duration);
    for (const Step& step : c.steps) {
        host.now = std::chrono::milliseconds(step.at);
        host.cues.clear();
        switch (step.what) {
        case 'S':
            host.Engine().StartOrPause();
            break;
        case 'T':
            if (host.timerOn) // the timer only ticks while it is on
                host.Engine().Tick();
            break;
        case '+':
        case '-':
            host.Engine().MoveMinute(step.what == '+');
            break;
        case 'R':
            host.Engine().Reset();
            break;
        }
        std::string cues;
        for (const std::string& cue : host.cues)
            cues += (cues.empty() ? "" : " ") + cue;
        const tarvik::Snapshot now = host.Engine().Now();
        const std::string where =
            std::string("after ") + step.what + " at " + std::to_string(step.at) + " ms";
        EXPECT_EQ(host.display, step.display) << where;
        EXPECT_EQ(cues, step.cues) << where;
        EXPECT_EQ(Letter(now.stage), step.stage) << where;
        EXPECT_EQ(PhaseLetter(now.phase), step.phase) << where;
        host.ExpectConsistent();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoomCountdownTest,
    testing::Values(RoomCase{"stages_begin_at_the_ticks_that_reach_them_with_their_cues",
                             12,
                             8,
                             4,
                             false,
                             {{'S', 0, "00:00:12", "ready", 'n', 'R'},
                              {'T', 1000, "00:00:11", "", 'n', 'R'},
                              {'T', 3000, "00:00:09", "sec", 'n', 'R'},
                              {'T', 4000, "00:00:08", "warn", 'w', 'R'},
                              {'T', 5000, "00:00:07", "sec", 'w', 'R'},
                              {'T', 8000, "00:00:04", "urgent", 'u', 'R'},
                              {'T', 12000, "00:00:00", "sec", 'u', 'R'},
                              {'T', 13000, "时间到了", "end", 'u', 'E'},
                              {'R', 14000, "00:00:12", "", 'n', 'F'}}},
                    RoomCase{"a_stall_across_both_thresholds_sounds_the_later_only",
                             30,
                             20,
                             10,
                             false,
                             {{'S', 0, "00:00:30", "ready", 'n', 'R'},
                              {'T', 25000, "00:00:05", "urgent", 'u', 'R'},
                              {'T', 26000, "00:00:04", "sec", 'u', 'R'}}},
                    RoomCase{"a_duration_inside_a_stage_shows_it_from_the_reset_without_a_cue",
                             30,
                             60,
                             0,
                             false,
                             {{'R', 0, "00:00:30", "", 'w', 'F'},
                              {'S', 0, "00:00:30", "ready", 'w', 'R'},
                              {'T', 1000, "00:00:29", "", 'w', 'R'}}},
                    RoomCase{"the_time_over_counts_after_the_end_holds_in_a_pause_and_goes_on",
                             2,
                             0,
                             0,
                             true,
                             {{'S', 0, "00:00:02", "ready", 'n', 'R'},
                              {'T', 2000, "00:00:00", "sec", 'n', 'R'},
                              {'T', 3000, "时间到了", "end", 'n', 'V'},
                              {'T', 4000, "-00:00:01", "", 'u', 'V'},
                              {'T', 5000, "-00:00:02", "", 'u', 'V'},
                              {'S', 5500, "-00:00:02", "", 'u', 'E'},
                              {'T', 9000, "-00:00:02", "", 'u', 'E'},
                              {'S', 9000, "-00:00:02", "ready", 'u', 'V'},
                              {'T', 10000, "-00:00:03", "", 'u', 'V'},
                              {'R', 10200, "00:00:02", "", 'n', 'F'}}},
                    RoomCase{"the_time_over_keeps_real_time_across_a_stall",
                             2,
                             0,
                             30,
                             true,
                             {{'S', 0, "00:00:02", "ready", 'u', 'R'},
                              {'T', 3000, "时间到了", "end", 'u', 'V'},
                              {'T', 3700, "时间到了", "", 'u', 'V'},
                              {'T', 63000, "-00:01:00", "", 'u', 'V'},
                              {'T', 64000, "-00:01:01", "", 'u', 'V'}}},
                    RoomCase{"a_stall_past_the_end_counts_the_time_over_at_once",
                             2,
                             0,
                             0,
                             true,
                             {{'S', 0, "00:00:02", "ready", 'n', 'R'},
                              {'T', 10000, "-00:00:07", "end", 'u', 'V'},
                              {'T', 11000, "-00:00:08", "", 'u', 'V'}}},
                    RoomCase{"without_overtime_the_end_stops_and_the_minute_keys_do_nothing",
                             1,
                             0,
                             0,
                             false,
                             {{'S', 0, "00:00:01", "ready", 'n', 'R'},
                              {'T', 1000, "00:00:00", "sec", 'n', 'R'},
                              {'T', 2000, "时间到了", "end", 'n', 'E'},
                              {'+', 2500, "时间到了", "", 'n', 'E'},
                              // Start again runs the end once more: no minute to add meanwhile.
                              {'S', 3000, "时间到了", "ready", 'n', 'R'},
                              {'+', 3500, "时间到了", "", 'n', 'R'},
                              {'T', 4000, "时间到了", "end", 'n', 'E'}}},
                    RoomCase{"minute_keys_while_it_counts_and_never_below_zero",
                             30,
                             0,
                             0,
                             false,
                             {{'S', 0, "00:00:30", "ready", 'n', 'R'},
                              {'T', 1000, "00:00:29", "", 'n', 'R'},
                              {'+', 1200, "00:01:29", "", 'n', 'R'},
                              {'T', 2000, "00:01:28", "", 'n', 'R'},
                              {'-', 2100, "00:00:28", "", 'n', 'R'},
                              {'-', 2200, "00:00:00", "", 'n', 'R'},
                              {'T', 3000, "时间到了", "end", 'n', 'E'}}},
                    RoomCase{"a_pause_stays_a_pause_and_the_full_duration_takes_no_minute",
                             30,
                             0,
                             0,
                             false,
                             {{'+', 0, "00:00:30", "", 'n', 'F'},
                              {'S', 0, "00:00:30", "ready", 'n', 'R'},
                              {'S', 500, "00:00:30", "", 'n', 'F'},
                              {'S', 600, "00:00:30", "ready", 'n', 'R'},
                              {'T', 1600, "00:00:29", "", 'n', 'R'},
                              {'S', 1700, "00:00:29", "", 'n', 'P'},
                              {'+', 1800, "00:01:29", "", 'n', 'P'},
                              {'-', 1900, "00:00:29", "", 'n', 'P'},
                              {'+', 1900, "00:01:29", "", 'n', 'P'},
                              {'S', 2000, "00:01:29", "ready", 'n', 'R'},
                              {'T', 3000, "00:01:28", "", 'n', 'R'}}},
                    RoomCase{"a_minute_taken_into_a_stage_sounds_its_cue_and_one_added_leaves_it",
                             120,
                             60,
                             0,
                             false,
                             {{'S', 0, "00:02:00", "ready", 'n', 'R'},
                              {'T', 1000, "00:01:59", "", 'n', 'R'},
                              {'-', 1500, "00:00:59", "warn", 'w', 'R'},
                              {'+', 1600, "00:01:59", "", 'n', 'R'},
                              {'S', 1700, "00:01:59", "", 'n', 'P'},
                              {'-', 1800, "00:00:59", "", 'w', 'P'}}},
                    RoomCase{"minute_keys_in_the_time_over_move_it_never_below_zero",
                             0,
                             0,
                             0,
                             true,
                             {{'S', 0, "00:00:00", "ready", 'n', 'R'},
                              {'T', 1000, "时间到了", "end", 'n', 'V'},
                              {'T', 2000, "-00:00:01", "", 'u', 'V'},
                              {'+', 2100, "-00:01:01", "", 'u', 'V'},
                              {'-', 2200, "-00:00:01", "", 'u', 'V'},
                              {'-', 2300, "时间到了", "", 'n', 'V'},
                              {'T', 3000, "-00:00:01", "", 'u', 'V'}}},
                    RoomCase{"the_largest_count_takes_no_minute_more",
                             4294967295u,
                             0,
                             0,
                             false,
                             {{'S', 0, "1193046:28:15", "ready", 'n', 'R'},
                              {'+', 100, "1193046:28:15", "", 'n', 'R'},
                              {'T', 1000, "1193046:28:14", "", 'n', 'R'},
                              {'+', 1100, "1193046:28:15", "", 'n', 'R'}}}),
    CaseName);

TEST(RoomCountdown, SaysACueIsDueBeforeTheTickThatBeginsAStage) {
    Host host;
    host.settings.WarnAt = 60;
    host.Load(63);
    host.Engine().StartOrPause();
    for (int tick = 0; tick < 3; ++tick)
        host.Tick();
    EXPECT_EQ(host.expectedAt, std::vector<std::string>{"00:01:01"});
    host.Tick();
    EXPECT_EQ(host.cues, (std::vector<std::string>{"ready", "warn"}));
}

} // namespace
