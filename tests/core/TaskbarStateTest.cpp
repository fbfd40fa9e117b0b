// What the taskbar shows of the count-down, state by state.

#include <gtest/gtest.h>

#include "CaseName.h"
#include "TaskbarState.h"

namespace {

using tarvik::Phase;
using tarvik::TaskbarState;

// The rows pair a countdown with the exact state expected for it. The last two numbers of that
// state are the time gone by and the total it is measured against, so 120 with 90 remaining gives
// 30 of 120.
struct StateCase {
    const char* name;
    // The duration comes first here, while the call in the test passes the remaining time first.
    // Both have the same type, so a swapped pair in a row still compiles.
    std::uint32_t duration, remaining;
    Phase phase;
    TaskbarState expected;
};

class TaskbarStateTest : public testing::TestWithParam<StateCase> {};

TEST_P(TaskbarStateTest, FollowsTheCountdown) {
    const StateCase& c = GetParam();
    // The braces build the argument in the order phase, remaining, duration. The comparison covers
    // the whole state, so a right kind with a wrong amount still fails.
    EXPECT_EQ(tarvik::TaskbarStateOf({c.phase, c.remaining, c.duration}), c.expected);
}

// Full gives None with 0 of 1 whatever the duration is. A duration of zero, once started or ended,
// gives a filled 1 of 1, which keeps the total from ever being zero. At zero remaining the phase
// alone decides between Counting and TimeUp, both at 120 of 120. The longest duration gives
// 4294967295 - 1 = 4294967294, which needs the full unsigned 32-bit range.
INSTANTIATE_TEST_SUITE_P(
    Table, TaskbarStateTest,
    testing::Values(
        StateCase{
            "stopped_at_the_full_duration", 120, 120, Phase::Full, {TaskbarState::None, 0, 1}},
        StateCase{"started", 120, 120, Phase::Running, {TaskbarState::Counting, 0, 120}},
        StateCase{"counting", 120, 90, Phase::Running, {TaskbarState::Counting, 30, 120}},
        StateCase{
            "paused_where_it_stopped", 120, 90, Phase::Paused, {TaskbarState::Paused, 30, 120}},
        StateCase{
            "at_zero_still_counting", 120, 0, Phase::Running, {TaskbarState::Counting, 120, 120}},
        StateCase{"time_up_full", 120, 0, Phase::Ended, {TaskbarState::TimeUp, 120, 120}},
        StateCase{"started_again_after_the_end",
                  120,
                  0,
                  Phase::Running,
                  {TaskbarState::Counting, 120, 120}},
        StateCase{"the_longest_duration",
                  4294967295u,
                  1,
                  Phase::Running,
                  {TaskbarState::Counting, 4294967294u, 4294967295u}},
        StateCase{
            "a_duration_of_zero_started", 0, 0, Phase::Running, {TaskbarState::Counting, 1, 1}},
        StateCase{"a_duration_of_zero_ended", 0, 0, Phase::Ended, {TaskbarState::TimeUp, 1, 1}},
        StateCase{"a_duration_of_zero_stopped", 0, 0, Phase::Full, {TaskbarState::None, 0, 1}}),
    CaseName);

struct LookCase {
    const char* name;
    // Two states to compare. The order carries no meaning, as the test tries the pair both ways.
    TaskbarState a, b;
    bool same;
};

class TaskbarLookTest : public testing::TestWithParam<LookCase> {};

TEST_P(TaskbarLookTest, OnlyAWholePercentOrAnotherKindIsTold) {
    const LookCase& c = GetParam();
    // The comparison has to be symmetric, so each row is checked with its states swapped as well.
    EXPECT_EQ(tarvik::LooksTheSame(c.a, c.b), c.same);
    EXPECT_EQ(tarvik::LooksTheSame(c.b, c.a), c.same);
}

// Percentages are rounded down before they are compared. Of 7200, 100 and 101 are both 1 percent
// and look the same, while 71 is still 0 percent and 72 is exactly 1. Another kind differs even at
// equal amounts. In the last row 4294967294 of 4294967295 is still 99 percent, not yet 100; a
// hundred times such an amount no longer fits in 32 bits.
INSTANTIATE_TEST_SUITE_P(Table, TaskbarLookTest,
                         testing::Values(LookCase{"a_second_of_two_hours",
                                                  {TaskbarState::Counting, 100, 7200},
                                                  {TaskbarState::Counting, 101, 7200},
                                                  true},
                                         LookCase{"one_percent_reached",
                                                  {TaskbarState::Counting, 71, 7200},
                                                  {TaskbarState::Counting, 72, 7200},
                                                  false},
                                         LookCase{"each_second_of_three",
                                                  {TaskbarState::Counting, 1, 3},
                                                  {TaskbarState::Counting, 2, 3},
                                                  false},
                                         LookCase{"paused_where_it_stood",
                                                  {TaskbarState::Counting, 30, 120},
                                                  {TaskbarState::Paused, 30, 120},
                                                  false},
                                         LookCase{"the_end_after_the_last_second",
                                                  {TaskbarState::Counting, 120, 120},
                                                  {TaskbarState::TimeUp, 120, 120},
                                                  false},
                                         LookCase{"the_longest_duration_a_second_on",
                                                  {TaskbarState::Counting, 1, 4294967295u},
                                                  {TaskbarState::Counting, 2, 4294967295u},
                                                  true},
                                         LookCase{
                                             "the_longest_duration_at_its_end",
                                             {TaskbarState::Counting, 4294967294u, 4294967295u},
                                             {TaskbarState::Counting, 4294967295u, 4294967295u},
                                             false}),
                         CaseName);

} // namespace
