#include <gtest/gtest.h>

#include "CaseName.h"

#include "ExamFields.h"

namespace {

using List = std::optional<std::vector<std::uint32_t>>;

List Numbers(std::initializer_list<std::uint32_t> numbers) {
    return std::vector<std::uint32_t>(numbers);
}

struct ListCase {
    const char* name;
    std::string text;
    List percents; // as Extra= reads it
};

class ExtraPercentsTest : public testing::TestWithParam<ListCase> {};

TEST_P(ExtraPercentsTest, ReadsOnlyAWholeListInRange) {
    EXPECT_EQ(tarvik::NumberList(GetParam().text, tarvik::kExtraRule), GetParam().percents);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExtraPercentsTest,
    testing::Values(ListCase{"empty_is_no_rows", "", Numbers({})},
                    ListCase{"spaces_alone_are_no_rows", "  ", Numbers({})},
                    ListCase{"two", "25,50", Numbers({25, 50})},
                    ListCase{"spaces_around_each", " 25 , 50 ", Numbers({25, 50})},
                    ListCase{"the_edges", "1,200", Numbers({1, 200})},
                    ListCase{"four", "10,20,30,40", Numbers({10, 20, 30, 40})},
                    ListCase{"five_are_too_many", "10,20,30,40,50", std::nullopt},
                    ListCase{"an_empty_part", "25,,50", std::nullopt},
                    ListCase{"a_comma_at_the_end", "25,", std::nullopt},
                    ListCase{"zero", "0", std::nullopt}, ListCase{"past_200", "201", std::nullopt},
                    ListCase{"a_word", "abc", std::nullopt},
                    ListCase{"a_space_inside_a_number", "2 5", std::nullopt},
                    ListCase{"a_sign", "+25", std::nullopt},
                    ListCase{"a_percent_sign", "25%", std::nullopt},
                    ListCase{"past_32_bits", "4294967321", std::nullopt}),
    CaseName);

TEST(AnnounceTimes, TakeUpToEightTimesOfUpToADay) {
    const std::pair<std::string, List> cases[] = {
        {"1800,900,300", Numbers({1800, 900, 300})},
        {"86400", Numbers({86400})},
        {"86401", std::nullopt},
        {"1,2,3,4,5,6,7,8", Numbers({1, 2, 3, 4, 5, 6, 7, 8})},
        {"1,2,3,4,5,6,7,8,9", std::nullopt},
        {"0", std::nullopt},
    };
    for (const auto& [text, times] : cases)
        EXPECT_EQ(tarvik::NumberList(text, tarvik::kAnnounceRule), times) << text;
}

struct TimeCase {
    const char* name;
    std::string text;
    std::optional<std::uint32_t> seconds;
};

class TimeOfDayTest : public testing::TestWithParam<TimeCase> {};

TEST_P(TimeOfDayTest, ReadsHoursAndMinutesOfOneDay) {
    EXPECT_EQ(tarvik::TimeOfDay(GetParam().text), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeOfDayTest,
                         testing::Values(TimeCase{"two_digit_hour", "09:00", 32400},
                                         TimeCase{"one_digit_hour", "9:00", 32400},
                                         TimeCase{"midnight", "00:00", 0},
                                         TimeCase{"last_minute", "23:59", 86340},
                                         TimeCase{"hour_24", "24:00", std::nullopt},
                                         TimeCase{"minute_60", "12:60", std::nullopt},
                                         TimeCase{"one_digit_minute", "12:5", std::nullopt},
                                         TimeCase{"three_digit_hour", "009:00", std::nullopt},
                                         TimeCase{"seconds", "09:00:00", std::nullopt},
                                         TimeCase{"no_colon", "0900", std::nullopt},
                                         TimeCase{"a_space_inside", "09: 00", std::nullopt},
                                         TimeCase{"a_word", "abc", std::nullopt},
                                         TimeCase{"empty", "", std::nullopt}),
                         CaseName);

TEST(WellFormedStartAt, TakesTheEmptyTextAsNoSetStart) {
    EXPECT_TRUE(tarvik::WellFormedStartAt(""));
    EXPECT_TRUE(tarvik::WellFormedStartAt("9:00"));
    EXPECT_FALSE(tarvik::WellFormedStartAt("24:00"));
}

} // namespace
