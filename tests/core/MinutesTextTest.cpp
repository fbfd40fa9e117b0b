// The dialog's times in minutes: shown from the seconds config.ini keeps, and read back to the
// same seconds.

#include <gtest/gtest.h>

#include "CaseName.h"
#include "ExamFields.h"
#include "MinutesText.h"

namespace {

struct TimeCase {
    const char* name;
    std::string typed;
    std::optional<std::uint32_t> seconds;
};

class SecondsOfMinutesTest : public testing::TestWithParam<TimeCase> {};

TEST_P(SecondsOfMinutesTest, TakesMinutesOrMinutesAndSeconds) {
    EXPECT_EQ(tarvik::SecondsOfMinutes(GetParam().typed), GetParam().seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SecondsOfMinutesTest,
    testing::Values(
        TimeCase{"whole_minutes", "30", 1800}, TimeCase{"zero", "0", 0},
        TimeCase{"minutes_and_seconds", "1:30", 90}, TimeCase{"seconds_alone", "0:45", 45},
        TimeCase{"spaces_around", " 15 ", 900}, TimeCase{"a_day", "1440", 86400},
        TimeCase{"the_most_32_bits_hold", "71582788:15", 4294967295u},
        TimeCase{"past_32_bits", "71582788:16", std::nullopt},
        TimeCase{"minutes_past_32_bits", "99999999999999999999", std::nullopt},
        TimeCase{"empty", "", std::nullopt}, TimeCase{"one_digit_of_seconds", "1:5", std::nullopt},
        TimeCase{"sixty_seconds", "1:60", std::nullopt},
        TimeCase{"no_minutes", ":30", std::nullopt}, TimeCase{"hours", "1:00:00", std::nullopt},
        TimeCase{"a_fraction", "1.5", std::nullopt}, TimeCase{"a_sign", "-5", std::nullopt},
        TimeCase{"a_unit", "5分", std::nullopt}),
    CaseName);

struct ListCase {
    const char* name;
    std::string stored; // as Announce= keeps it
    std::string shown;  // as the dialog shows it
};

class MinutesListTest : public testing::TestWithParam<ListCase> {};

// Every list the key takes is shown in minutes and read back to the very same seconds.
TEST_P(MinutesListTest, ShowsMinutesAndReadsBackTheSameSeconds) {
    const ListCase& c = GetParam();
    ASSERT_TRUE(tarvik::WellFormedAnnounce(c.stored));
    EXPECT_EQ(tarvik::MinutesListText(c.stored), c.shown);
    EXPECT_EQ(
        tarvik::NumberList(tarvik::SecondsListOf(c.shown).value_or("x"), tarvik::kAnnounceRule),
        tarvik::NumberList(c.stored, tarvik::kAnnounceRule));
}

INSTANTIATE_TEST_SUITE_P(
    Table, MinutesListTest,
    testing::Values(ListCase{"none", "", ""}, ListCase{"whole_minutes", "1800,900,300", "30,15,5"},
                    ListCase{"not_whole_minutes", "90,45,3601", "1:30,0:45,60:01"},
                    ListCase{"spaces_in_the_file", "1800, 900", "30,15"},
                    ListCase{"the_edges", "1,86400", "0:01,1440"}),
    CaseName);

TEST(SecondsListOf, IsTheSecondsOfEachPartOrNothing) {
    EXPECT_EQ(tarvik::SecondsListOf("30, 15, 1:30"), "1800,900,90");
    EXPECT_EQ(tarvik::SecondsListOf("  "), "");
    EXPECT_EQ(tarvik::SecondsListOf("30,,5"), std::nullopt);
    EXPECT_EQ(tarvik::SecondsListOf("30,"), std::nullopt);
    EXPECT_EQ(tarvik::SecondsListOf("30 15"), std::nullopt);
}

} // namespace
