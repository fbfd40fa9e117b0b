#include <gtest/gtest.h>

#include "CaseName.h"
#include "ExamCountdown.h"
#include "ExamScript.h"

namespace {

using examscript::kNine;
using examscript::Plan;

// An exam of 20 s after 5 s of reading with a row of 50 % more, looked at `at` ms after 09:00:00
// (a press of 开始 at 0.3 s starts it at 09:00:01), warned from 10 s left, with or without the
// time over: the window's count-down (the standard row) and the taskbar's (the longest).
struct SnapshotCase {
    const char* name;
    std::int64_t atMs;
    bool overtime;
    bool paused; // paused at 09:00:08
    tarvik::Phase window, longest;
    std::uint32_t windowLeft, longestLeft;
    tarvik::Stage stage;  // the window's
    std::uint32_t over;   // the window's time over
    bool underWay, holds; // 重置 asks; the screen is held
};

const SnapshotCase kCases[] = {
    {"before_the_press", 0, false, false, tarvik::Phase::Full, tarvik::Phase::Full, 25, 35,
     tarvik::Stage::None, 0, false, false},
    {"reading", 3000, false, false, tarvik::Phase::Running, tarvik::Phase::Running, 23, 33,
     tarvik::Stage::None, 0, true, true},
    {"writing_warned", 17000, false, false, tarvik::Phase::Running, tarvik::Phase::Running, 9, 19,
     tarvik::Stage::Warn, 0, true, true},
    {"paused", 20000, false, true, tarvik::Phase::Paused, tarvik::Phase::Paused, 18, 28,
     tarvik::Stage::None, 0, true, true},
    {"standard_over_other_writing", 28000, false, false, tarvik::Phase::Over,
     tarvik::Phase::Running, 0, 8, tarvik::Stage::Warn, 0, true, true},
    {"standard_over_with_time_over", 28000, true, false, tarvik::Phase::Over,
     tarvik::Phase::Running, 0, 8, tarvik::Stage::Urgent, 2, true, true},
    {"all_over", 40000, false, false, tarvik::Phase::Ended, tarvik::Phase::Ended, 0, 0,
     tarvik::Stage::Warn, 0, false, false},
};

class ExamCountdownTest : public testing::TestWithParam<SnapshotCase> {};

TEST_P(ExamCountdownTest, TheWindowFollowsTheStandardRowAndTheTaskbarTheLongest) {
    const SnapshotCase& c = GetParam();
    tarvik::Settings rules = tarvik::DesignSettings();
    rules.Tarvik = 20;
    rules.WarnAt = 10;
    rules.Overtime = c.overtime;
    const tarvik::ExamPlan plan = Plan(20, "50", 5);
    tarvik::Exam exam = examscript::NewExam(plan);
    if (c.atMs > 0)
        exam.Start(kNine * 1000 + 300);
    if (c.paused)
        exam.Pause(kNine * 1000 + 7500);
    const tarvik::ExamBoard board = exam.BoardAt(kNine * 1000 + c.atMs);
    const tarvik::Snapshot window = tarvik::WindowSnapshot(board, plan, rules);
    const tarvik::Snapshot longest = tarvik::LongestSnapshot(board, plan, rules);
    EXPECT_EQ(window.phase, c.window);
    EXPECT_EQ(longest.phase, c.longest);
    EXPECT_EQ(window.remaining, c.windowLeft);
    EXPECT_EQ(longest.remaining, c.longestLeft);
    EXPECT_EQ(window.stage, c.stage);
    EXPECT_EQ(window.over, c.over);
    EXPECT_EQ(window.timeUp, c.windowLeft == 0);
    EXPECT_EQ(longest.duration, 35u);
    EXPECT_EQ(tarvik::UnderWay(board), c.underWay);
    EXPECT_EQ(tarvik::HoldsScreen(board), c.holds);
}

INSTANTIATE_TEST_SUITE_P(Exam, ExamCountdownTest, testing::ValuesIn(kCases), CaseName);

// Before a set start the window counts to it, and the screen is held while the room waits.
TEST(ExamCountdownWaitTest, BeforeASetStartTheWindowCountsToIt) {
    const tarvik::ExamPlan plan = Plan(20, "", 0, "", "09:01");
    const tarvik::Exam exam = examscript::NewExam(plan);
    const tarvik::ExamBoard board = exam.BoardAt(kNine * 1000 + 15500);
    const tarvik::Snapshot window = tarvik::WindowSnapshot(board, plan, tarvik::DesignSettings());
    EXPECT_EQ(window.phase, tarvik::Phase::Running);
    EXPECT_EQ(window.remaining, 45u);
    EXPECT_EQ(tarvik::LongestSnapshot(board, plan, tarvik::DesignSettings()).phase,
              tarvik::Phase::Full);
    EXPECT_TRUE(tarvik::HoldsScreen(board));
    EXPECT_FALSE(tarvik::UnderWay(board));
}

} // namespace
