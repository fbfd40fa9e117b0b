#include <gtest/gtest.h>

#include "CaseName.h"

#include "ExamScript.h"
#include "TempFolder.h"

namespace {

using examscript::Act;
using examscript::kNine;
using examscript::Looks;
using examscript::Plan;
using Events = std::vector<std::string>;

// A script of commands (a press 0.3 s after 09:00:00 starts the exam at 09:00:01) and what the
// board shows and the events told come to.
struct ScriptCase {
    const char* name;
    tarvik::ExamPlan plan;
    std::vector<examscript::Step> steps;
    std::int64_t untilMs; // after 09:00:00
    std::string board;
    Events events;
};

const ScriptCase kScripts[] = {
    {"one_row_from_a_press",
     Plan(20),
     {{300, Act::Start}},
     30000,
     "考试结束，请立即停笔 / 标准 已结束 结束 09:00:21",
     {"09:00:01 开考", "09:00:01 开始作答", "09:00:21 结束 标准", "09:00:21 考试结束"}},
    {"reading_then_writing_and_an_extra_row",
     Plan(20, "50", 5, "10"),
     {{300, Act::Start}},
     30000,
     "考试进行中 / 标准 已结束 结束 09:00:26 / 延时50% 00:00:06 结束 09:00:36",
     {"09:00:01 开考", "09:00:06 开始作答", "09:00:16 距离考试结束还有 10 秒",
      "09:00:26 延时50%：距离考试结束还有 10 秒", "09:00:26 结束 标准"}},
    {"reading_left_and_every_end_counting_it",
     Plan(20, "", 5),
     {{300, Act::Start}},
     3000,
     "阅读时间 00:00:03 / 标准 00:00:23 结束 09:00:26",
     {"09:00:01 开考"}},
    {"the_minute_keys_leave_the_reading_time_alone",
     Plan(20, "", 5),
     {{300, Act::Start}, {2500, Act::More}},
     3000,
     "阅读时间 00:00:03 / 标准 00:00:23 结束 09:00:26",
     {"09:00:01 开考"}},
    {"paused_for_as_long_as_it_has_been",
     Plan(20, "50"),
     {{300, Act::Start}, {5500, Act::Pause}},
     8000,
     "考试暂停 00:00:02 / 标准 00:00:15 结束 09:00:23 / 延时50% 00:00:25 结束 09:00:33",
     {"09:00:01 开考", "09:00:01 开始作答", "09:00:06 考试暂停"}},
    {"a_pause_moves_every_end_by_its_length",
     Plan(20, "50"),
     {{300, Act::Start}, {5500, Act::Pause}, {10200, Act::Resume}},
     12000,
     "考试进行中 / 标准 00:00:14 结束 09:00:26 / 延时50% 00:00:24 结束 09:00:36",
     {"09:00:01 开考", "09:00:01 开始作答", "09:00:06 考试暂停", "09:00:11 考试继续"}},
    {"a_minute_more_moves_the_rows_not_ended",
     Plan(60, "50"),
     {{300, Act::Start}, {70500, Act::More}},
     80000,
     "考试进行中 / 标准 已结束 结束 09:01:01 / 延时50% 00:01:11 结束 09:02:31",
     {"09:00:01 开考", "09:00:01 开始作答", "09:01:01 结束 标准", "09:01:11 加一分钟"}},
    {"a_minute_less_ends_a_row_with_less_left",
     Plan(60, "50"),
     {{300, Act::Start}, {75200, Act::Less}},
     80000,
     "考试结束，请立即停笔 / 标准 已结束 结束 09:01:01 / 延时50% 已结束 结束 09:01:16",
     {"09:00:01 开考", "09:00:01 开始作答", "09:01:01 结束 标准", "09:01:16 减一分钟",
      "09:01:16 结束 延时50%", "09:01:16 考试结束"}},
    {"a_minute_less_while_paused_ends_the_row_at_its_second",
     Plan(30),
     {{300, Act::Start}, {1000, Act::Pause}, {2500, Act::Less}},
     5000,
     "考试结束，请立即停笔 / 标准 已结束 结束 09:00:03",
     {"09:00:01 开考", "09:00:01 开始作答", "09:00:02 考试暂停", "09:00:03 减一分钟",
      "09:00:03 结束 标准", "09:00:03 考试结束"}},
    {"a_minute_key_landing_on_an_announcement_makes_it",
     Plan(180, "", 0, "60"),
     {{300, Act::Start}, {60200, Act::Less}},
     65000,
     "考试进行中 / 标准 00:00:56 结束 09:02:01",
     {"09:00:01 开考", "09:00:01 开始作答", "09:01:01 减一分钟",
      "09:01:01 距离考试结束还有 1 分钟"}},
    {"a_minute_less_over_an_announcement_skips_it",
     Plan(100, "", 0, "60"),
     {{300, Act::Start}, {30200, Act::Less}},
     35000,
     "考试进行中 / 标准 00:00:06 结束 09:00:41",
     {"09:00:01 开考", "09:00:01 开始作答", "09:00:31 减一分钟"}},
    {"announcements_only_within_the_writing_time",
     Plan(20, "", 0, "30,20,5"),
     {{300, Act::Start}},
     18000,
     "考试进行中 / 标准 00:00:03 结束 09:00:21",
     {"09:00:01 开考", "09:00:01 开始作答", "09:00:16 距离考试结束还有 5 秒"}},
    {"no_announcement_in_the_reading_time_nor_at_its_end",
     Plan(20, "", 5, "22,20,5"),
     {{300, Act::Start}},
     23000,
     "考试进行中 / 标准 00:00:03 结束 09:00:26",
     {"09:00:01 开考", "09:00:06 开始作答", "09:00:21 距离考试结束还有 5 秒"}},
    {"a_pause_at_the_second_reading_ends_tells_it_once",
     Plan(20, "", 5),
     {{300, Act::Start}, {5500, Act::Pause}, {7200, Act::Resume}},
     10000,
     "考试进行中 / 标准 00:00:18 结束 09:00:28",
     {"09:00:01 开考", "09:00:06 开始作答", "09:00:06 考试暂停", "09:00:08 考试继续"}},
    {"a_reset_forgets_the_exam",
     Plan(20),
     {{300, Act::Start}, {5000, Act::Reset}},
     30000,
     "等待开考 / 标准 00:00:20 结束 09:00:51",
     {"09:00:01 开考", "09:00:01 开始作答"}},
    {"a_reset_waits_for_the_next_set_start",
     Plan(60, "", 0, "", "09:00"),
     {{20000, Act::Reset}},
     30000,
     "距离开考 23:59:30 / 标准 00:01:00 结束 09:01",
     {"09:00:00 开考", "09:00:00 开始作答"}},
    {"a_set_start_is_kept_once_it_has_come",
     Plan(60, "", 0, "", "09:00"),
     {{30000, Act::Start}},
     120000,
     "考试结束，请立即停笔 / 标准 已结束 结束 09:01",
     {"09:00:00 开考", "09:00:00 开始作答", "09:01:00 结束 标准", "09:01:00 考试结束"}},
};

class ExamScriptTest : public testing::TestWithParam<ScriptCase> {
protected:
    examscript::Outcome RunWith(Looks looks) {
        return examscript::Run(GetParam().plan, GetParam().steps, GetParam().untilMs, looks,
                               folder_.Path());
    }
    TempFolder folder_;
};

TEST_P(ExamScriptTest, TellsEachEventOnceAfterAStall) {
    const examscript::Outcome outcome = RunWith(Looks::AtCommands);
    EXPECT_EQ(outcome.board, GetParam().board);
    EXPECT_EQ(outcome.events, GetParam().events);
}

TEST_P(ExamScriptTest, TellsTheSameTickingEverySecond) {
    const examscript::Outcome outcome = RunWith(Looks::EverySecond);
    EXPECT_EQ(outcome.board, GetParam().board);
    EXPECT_EQ(outcome.events, GetParam().events);
}

TEST_P(ExamScriptTest, TellsTheSameRestartedEverySecond) {
    const examscript::Outcome outcome = RunWith(Looks::RestartEverySecond);
    EXPECT_EQ(outcome.board, GetParam().board);
    EXPECT_EQ(outcome.events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(Table, ExamScriptTest, testing::ValuesIn(kScripts), CaseName);

// A set start, seen from before, at and after it, across midnight: the board of Tarvik started
// then.
struct SetStartCase {
    const char* name;
    tarvik::ExamPlan plan;
    std::int64_t nowMs; // after 09:00:00
    std::string board;
};

constexpr std::int64_t kMinuteMs = 60000, kHourMs = 60 * kMinuteMs;

class SetStartTest : public testing::TestWithParam<SetStartCase> {};

TEST_P(SetStartTest, StartsAtItsTimeOfDayWhileARowHasTimeLeft) {
    tarvik::Exam exam = examscript::NewExam(GetParam().plan);
    EXPECT_EQ(examscript::Summary(exam.LookAt(kNine * 1000 + GetParam().nowMs).board),
              GetParam().board);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SetStartTest,
    testing::Values(
        SetStartCase{"before_it", Plan(3600, "", 0, "", "09:30"), 17 * kMinuteMs + 26000,
                     "距离开考 00:12:34 / 标准 01:00:00 结束 10:30"},
        SetStartCase{"a_second_before_it", Plan(3600, "", 0, "", "09:00"), -1,
                     "距离开考 00:00:01 / 标准 01:00:00 结束 10:00"},
        SetStartCase{"at_it", Plan(3600, "", 0, "", "09:00"), 0,
                     "考试进行中 / 标准 01:00:00 结束 10:00"},
        SetStartCase{"within_its_second", Plan(3600, "", 0, "", "09:00"), 999,
                     "考试进行中 / 标准 01:00:00 结束 10:00"},
        SetStartCase{"after_it_counting_what_has_passed", Plan(3600, "", 0, "", "08:30"), 0,
                     "考试进行中 / 标准 00:30:00 结束 09:30"},
        SetStartCase{"after_it_in_its_reading_time", Plan(3600, "", 600, "", "08:56"), 0,
                     "阅读时间 00:06:00 / 标准 01:06:00 结束 10:06"},
        SetStartCase{"after_it_an_extra_row_still_writing", Plan(3600, "100", 0, "", "07:30"), 0,
                     "考试进行中 / 标准 已结束 结束 08:30 / 延时100% 00:30:00 结束 09:30"},
        SetStartCase{"after_every_row_ended_waits_for_tomorrow", Plan(3600, "", 0, "", "07:30"), 0,
                     "距离开考 22:30:00 / 标准 01:00:00 结束 08:30"},
        SetStartCase{"before_midnight_for_after_it", Plan(3600, "", 0, "", "00:05"),
                     14 * kHourMs + 50 * kMinuteMs, "距离开考 00:15:00 / 标准 01:00:00 结束 01:05"},
        SetStartCase{"after_midnight_from_before_it", Plan(3600, "", 0, "", "23:55"),
                     15 * kHourMs + 10 * kMinuteMs, "考试进行中 / 标准 00:45:00 结束 00:55"}),
    CaseName);

// The progress written at a moment and read back after a crash gives the same board then, and
// is resumed only while a row has time left.
struct ResumeCase {
    const char* name;
    tarvik::ExamPlan plan;
    std::vector<examscript::Step> steps;
    std::int64_t atMs;
    bool resumable;
};

class ResumeTest : public testing::TestWithParam<ResumeCase> {};

TEST_P(ResumeTest, GivesTheSameBoardReadBack) {
    TempFolder dir;
    const ResumeCase& c = GetParam();
    const examscript::Outcome before =
        examscript::Run(c.plan, c.steps, c.atMs, Looks::AtCommands, dir.Path());
    tarvik::SaveProgress(dir / "exam-progress.ini", before.progress);
    const tarvik::ReadProgress read = tarvik::LoadProgress(dir / "exam-progress.ini");
    ASSERT_EQ(read.read, tarvik::ProgressRead::Read);
    tarvik::Exam after = examscript::NewExam(c.plan, read.progress);
    const std::int64_t now = kNine * 1000 + c.atMs;
    EXPECT_EQ(examscript::Summary(after.BoardAt(now)), before.board);
    EXPECT_EQ(after.Resumable(now), c.resumable);
    EXPECT_TRUE(after.LookAt(now).events.empty()) << "nothing told twice";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ResumeTest,
    testing::Values(
        ResumeCase{"waiting_for_a_set_start", Plan(60, "", 0, "", "09:30"), {}, 0, false},
        ResumeCase{"started_within_the_second", Plan(60, "", 5), {{300, Act::Start}}, 600, true},
        ResumeCase{"reading", Plan(60, "", 5), {{300, Act::Start}}, 3000, true},
        ResumeCase{"writing", Plan(60, "50", 5), {{300, Act::Start}}, 30000, true},
        ResumeCase{"paused", Plan(60), {{300, Act::Start}, {5000, Act::Pause}}, 9000, true},
        ResumeCase{"resumed_after_minute_keys",
                   Plan(60, "50"),
                   {{300, Act::Start}, {5000, Act::More}, {6000, Act::Less}, {7000, Act::More}},
                   9000,
                   true},
        ResumeCase{"the_standard_row_ended", Plan(60, "50"), {{300, Act::Start}}, 75000, true},
        ResumeCase{"finished", Plan(60, "50"), {{300, Act::Start}}, 95000, false},
        ResumeCase{"reset", Plan(60), {{300, Act::Start}, {5000, Act::Reset}}, 9000, false}),
    CaseName);

TEST(ExamCommands, AreTakenOnlyWhereTheyMeanSomething) {
    tarvik::Exam exam = examscript::NewExam(Plan(60, "", 5));
    const std::int64_t t = kNine * 1000;
    EXPECT_FALSE(exam.Pause(t)) << "before the start";
    EXPECT_FALSE(exam.Resume(t + 100));
    EXPECT_TRUE(exam.Start(t + 300));
    EXPECT_FALSE(exam.Start(t + 400)) << "started already";
    EXPECT_FALSE(exam.MoveMinute(t + 2000, true)) << "in the reading time";
    EXPECT_TRUE(exam.Pause(t + 2000));
    EXPECT_FALSE(exam.Pause(t + 3000)) << "paused already";
    EXPECT_TRUE(exam.Resume(t + 4000));
    EXPECT_TRUE(exam.MoveMinute(t + 10000, false));
    EXPECT_FALSE(exam.Start(t + 10000));
}

TEST(ExamCommands, AStartWithASetStartIsRefused) {
    tarvik::Exam exam = examscript::NewExam(Plan(60, "", 0, "", "10:00"));
    EXPECT_FALSE(exam.Start(kNine * 1000));
    EXPECT_EQ(exam.BoardAt(kNine * 1000).state, tarvik::ExamState::Waiting);
}

TEST(ExamBoard, ShowsTheClockTheDateAndTheStart) {
    tarvik::Exam exam = examscript::NewExam(Plan(60));
    exam.Start(kNine * 1000 + 36500);
    const tarvik::ExamBoard board = exam.BoardAt(kNine * 1000 + 45900);
    EXPECT_EQ(board.clockText, "当前时间 09:00:45");
    EXPECT_EQ(board.dateText, "2027年1月4日 星期一");
    EXPECT_EQ(board.startText, "开考 09:00:37");
    EXPECT_EQ(board.rows.at(0).end - board.now, board.rows.at(0).left);
}

TEST(ExamBoard, ShowsAnAnnouncementAndTheRecoveryForThirtySeconds) {
    tarvik::Exam exam = examscript::NewExam(Plan(100, "", 0, "60"));
    exam.Start(kNine * 1000);
    const std::int64_t announced = (kNine + 41) * 1000; // the standard row's 60 s
    EXPECT_EQ(exam.BoardAt(announced - 1).announcements, std::vector<std::string>{});
    EXPECT_EQ(exam.BoardAt(announced).announcements,
              std::vector<std::string>{"距离考试结束还有 1 分钟"});
    EXPECT_EQ(exam.BoardAt(announced + 29999).announcements.size(), 1u);
    EXPECT_EQ(exam.BoardAt(announced + 30000).announcements, std::vector<std::string>{});
    exam.Recover(announced);
    EXPECT_TRUE(exam.BoardAt(announced + 29999).recovered);
    EXPECT_FALSE(exam.BoardAt(announced + 30000).recovered);
}

TEST(ExamBoard, AMinuteKeyTakesAwayTheAnnouncementsItMadeWrong) {
    tarvik::Exam exam = examscript::NewExam(Plan(100, "", 0, "60"));
    exam.Start(kNine * 1000);
    const std::int64_t announced = (kNine + 41) * 1000;
    ASSERT_EQ(exam.BoardAt(announced + 1000).announcements.size(), 1u);
    ASSERT_TRUE(exam.MoveMinute(announced + 1500, true)); // acts at the next second
    EXPECT_EQ(exam.BoardAt(announced + 1999).announcements.size(), 1u);
    EXPECT_EQ(exam.BoardAt(announced + 2000).announcements, std::vector<std::string>{});
}

} // namespace
