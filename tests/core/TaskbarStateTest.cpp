// What the taskbar shows of the count-down, state by state.

#include <gtest/gtest.h>

#include "CaseName.h"
#include "TaskbarState.h"

namespace {

using tarvik::Phase;
using tarvik::TaskbarState;

struct StateCase {
    const char* name;
    std::uint32_t duration, remaining;
    Phase phase;
    TaskbarState expected;
};

class TaskbarStateTest : public testing::TestWithParam<StateCase> {};

TEST_P(TaskbarStateTest, FollowsTheCountdown) {
    const StateCase& c = GetParam();
    EXPECT_EQ(tarvik::TaskbarStateOf(c.duration, c.remaining, c.phase), c.expected);
}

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

} // namespace
