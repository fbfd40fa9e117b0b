#include <gtest/gtest.h>

#include "CaseName.h"

#include "ExamPlan.h"

namespace {

using tarvik::ExamRow;

struct PlanCase {
    const char* name;
    std::uint32_t writing; // [main]'s Tarvik
    std::string extra;
    std::vector<ExamRow> rows;
};

class PlanRowsTest : public testing::TestWithParam<PlanCase> {};

TEST_P(PlanRowsTest, GivesEachPercentARowRoundedUpToTheSecond) {
    tarvik::Settings s = tarvik::DesignSettings();
    s.Tarvik = GetParam().writing;
    s.Extra = GetParam().extra;
    EXPECT_EQ(tarvik::PlanOf(s).rows, GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlanRowsTest,
    testing::Values(
        PlanCase{"no_extra_is_the_standard_row_alone", 5400, "", {{"标准", 0, 5400}}},
        PlanCase{"two_percents",
                 5400,
                 "25,50",
                 {{"标准", 0, 5400}, {"延时25%", 25, 6750}, {"延时50%", 50, 8100}}},
        PlanCase{"a_part_second_is_rounded_up", 61, "50", {{"标准", 0, 61}, {"延时50%", 50, 92}}},
        PlanCase{
            "one_percent_of_a_minute_is_a_second", 60, "1", {{"标准", 0, 60}, {"延时1%", 1, 61}}},
        PlanCase{"200_percent_triples", 20, "200", {{"标准", 0, 20}, {"延时200%", 200, 60}}},
        PlanCase{"shortest_first_each_once",
                 100,
                 "50,25,50",
                 {{"标准", 0, 100}, {"延时25%", 25, 125}, {"延时50%", 50, 150}}},
        PlanCase{"a_malformed_list_is_none", 100, "25,,50", {{"标准", 0, 100}}}),
    CaseName);

TEST(PlanOf, TakesTheAnnouncementsLongestFirstAndTheSetStart) {
    tarvik::Settings s = tarvik::DesignSettings();
    s.Announce = "300,1800,900,300";
    s.StartAt = "9:05";
    s.Reading = 600;
    const tarvik::ExamPlan plan = tarvik::PlanOf(s);
    EXPECT_EQ(plan.announce, (std::vector<std::uint32_t>{1800, 900, 300}));
    EXPECT_EQ(plan.startAt, 9 * 3600 + 5 * 60);
    EXPECT_EQ(plan.reading, 600);
}

} // namespace
