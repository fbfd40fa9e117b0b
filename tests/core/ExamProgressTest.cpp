#include <gtest/gtest.h>

#include "CaseName.h"

#include "ExamProgress.h"
#include "TempFolder.h"

namespace {

using tarvik::ExamProgress;
using tarvik::ExamStep;

struct RoundCase {
    const char* name;
    ExamProgress progress;
};

class ProgressRoundTripTest : public testing::TestWithParam<RoundCase> {};

TEST_P(ProgressRoundTripTest, ReadsBackWhatWasSaved) {
    TempFolder dir;
    tarvik::SaveProgress(dir / "exam-progress.ini", GetParam().progress);
    const tarvik::ReadProgress read = tarvik::LoadProgress(dir / "exam-progress.ini");
    EXPECT_EQ(read.read, tarvik::ProgressRead::Read) << read.reason;
    EXPECT_EQ(read.progress, GetParam().progress);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProgressRoundTripTest,
    testing::Values(RoundCase{"not_started", {std::nullopt, {}, 0, 0}},
                    RoundCase{"reset", {std::nullopt, {}, 1799024405, 1799024405}},
                    RoundCase{"started", {1799024401, {}, 1799024430, 0}},
                    RoundCase{"every_step",
                              {1799024401,
                               {{1799024406, ExamStep::Pause},
                                {1799024411, ExamStep::Resume},
                                {1799024411, ExamStep::More},
                                {1799024470, ExamStep::Less}},
                               1799024480,
                               0}},
                    RoundCase{"past_2038",
                              {4102444800, {{4102444860, ExamStep::Pause}}, 4102444861, 0}}),
    CaseName);

struct BadCase {
    const char* name;
    std::string file;
};

class ProgressUnreadableTest : public testing::TestWithParam<BadCase> {};

TEST_P(ProgressUnreadableTest, IsReportedNeverTakenInPart) {
    TempFolder dir;
    dir.Write("exam-progress.ini", GetParam().file);
    const tarvik::ReadProgress read = tarvik::LoadProgress(dir / "exam-progress.ini");
    EXPECT_EQ(read.read, tarvik::ProgressRead::Unreadable);
    EXPECT_FALSE(read.reason.empty());
}

const std::string kGood = "Start=1799024401\nCommands=1799024406P\nSeen=1799024410\nArmedAfter=0\n";

INSTANTIATE_TEST_SUITE_P(
    Table, ProgressUnreadableTest,
    testing::Values(
        BadCase{"empty", ""}, BadCase{"another_section", "[main]\nTarvik=60\n"},
        BadCase{"a_key_missing", "[progress]\nStart=1799024401\nCommands=\nSeen=1\n"},
        BadCase{"a_start_that_is_no_number", "[progress]\nStart=nine\nCommands=\nSeen=1\n"
                                             "ArmedAfter=0\n"},
        BadCase{"an_unknown_step", "[progress]\nStart=1\nCommands=5X\nSeen=1\nArmedAfter=0\n"},
        BadCase{"a_step_without_its_second",
                "[progress]\nStart=1\nCommands=P\nSeen=1\nArmedAfter=0\n"},
        BadCase{"steps_going_back", "[progress]\nStart=1\nCommands=9P,5R\nSeen=1\nArmedAfter=0\n"},
        BadCase{"a_comma_at_the_end", "[progress]\nStart=1\nCommands=9P,\nSeen=1\nArmedAfter=0\n"},
        BadCase{"cut_short", "[progress]\n" + kGood.substr(0, 30)}),
    CaseName);

TEST(LoadProgress, AMissingFileIsNoExam) {
    TempFolder dir;
    EXPECT_EQ(tarvik::LoadProgress(dir / "exam-progress.ini").read, tarvik::ProgressRead::Missing);
}

TEST(LoadProgress, TheWholeFileIsReadWithTheSectionFirstOrNot) {
    TempFolder dir;
    dir.Write("exam-progress.ini", "; kept by Tarvik\n[progress]\n" + kGood);
    const tarvik::ReadProgress read = tarvik::LoadProgress(dir / "exam-progress.ini");
    ASSERT_EQ(read.read, tarvik::ProgressRead::Read);
    EXPECT_EQ(read.progress.commands.size(), 1u);
}

} // namespace
