/*
 * Checks the functions that turn numbers and settings into what the room sees: the clock time of
 * the end, the digits' colour, the flash, the monitors and the window's title. Each is called
 * directly with plain values, so no engine, clock or file is needed.
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "StageView.h"

namespace {

struct EndTimeCase {
    const char* name;
    // Both in seconds: the end counted from midnight, so that 38730 is 10:45:30, and the time
    // still left until it.
    std::uint32_t endOfDay, remaining;
    const char* text;
};

class EndTimeTest : public testing::TestWithParam<EndTimeCase> {};

TEST_P(EndTimeTest, ShowsTheClockTimeOfTheEnd) {
    EXPECT_EQ(tarvik::EndTimeText(GetParam().endOfDay, GetParam().remaining), GetParam().text);
}

// The seconds appear only with less than 60 left, and are cut rather than rounded before that:
// 10:45:59 shows as 10:45. An end at 24 * 3600 wraps to 00:00.
INSTANTIATE_TEST_SUITE_P(
    Table, EndTimeTest,
    testing::Values(EndTimeCase{"minutes_only", 10 * 3600 + 45 * 60 + 59, 2700, "结束时间 10:45"},
                    EndTimeCase{"a_minute_left_still_in_minutes", 38730, 60, "结束时间 10:45"},
                    EndTimeCase{"seconds_in_the_last_minute", 38730, 59, "结束时间 10:45:30"},
                    EndTimeCase{"midnight_is_00", 24 * 3600, 3600, "结束时间 00:00"},
                    EndTimeCase{"twenty_four_hours", 23 * 3600 + 5 * 60, 600, "结束时间 23:05"}),
    CaseName);

TEST(StageView, TheDigitsTakeTheStagesColour) {
    tarvik::Settings s = tarvik::DesignSettings();
    EXPECT_EQ(tarvik::DigitColour(tarvik::Stage::None, s), 16777215u);
    EXPECT_EQ(tarvik::DigitColour(tarvik::Stage::Warn, s), 49151u);
    EXPECT_EQ(tarvik::DigitColour(tarvik::Stage::Urgent, s), 255u);
}

TEST(StageView, TheFlashLightsHalfOfEachOfTheFirstTenSeconds) {
    // One sample every 250 ms from -250 on: one before the end, four for each of ten seconds, lit
    // at 0 and 250 and dark at 500 and 750, then four dark ones from 10000.
    std::string lit;
    for (std::int64_t ms = -250; ms < 11000; ms += 250)
        lit += tarvik::FlashLit(ms) ? '#' : '.';
    std::string expected = "."; // before the end
    for (int second = 0; second < 10; ++second)
        expected += "##..";
    EXPECT_EQ(lit, expected + "....");
}

TEST(StageView, MonitorsAreNumberedFromThePrimary) {
    EXPECT_EQ(tarvik::MonitorText(2, "HDMI-1", 1920, 1080), "2：HDMI-1 1920×1080");
    // The setting counts from 1 and the index from 0. Both 0 and a number above the count of
    // monitors give no index.
    const struct {
        std::uint32_t audience;
        std::size_t monitors;
        std::optional<std::size_t> index;
    } cases[] = {{0, 2, std::nullopt},
                 {1, 2, 0},
                 {2, 2, 1},
                 {3, 2, std::nullopt},
                 {1, 0, std::nullopt},
                 {4294967295u, 2, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(tarvik::AudienceMonitor(c.audience, c.monitors), c.index)
            << c.audience << " of " << c.monitors;
}

TEST(StageView, TheWindowsTitleCarriesTheTitle) {
    EXPECT_EQ(tarvik::WindowTitle(""), "Tarvik");
    EXPECT_EQ(tarvik::WindowTitle("期中考试 · 数学"), "期中考试 · 数学 - Tarvik");
}

} // namespace
