#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "CaseName.h"
#include "MonitorChoice.h"

namespace {

using tarvik::Corner;
using tarvik::MonitorArea;

TEST(MonitorChoice, AMonitorIsListedByItsNumberNameAndSize) {
    EXPECT_EQ(tarvik::MonitorText(2, "HDMI-1", 1920, 1080), "2：HDMI-1 1920×1080");
}

struct AudienceCase {
    const char* name;
    std::uint32_t audience;
    std::size_t monitors;
    std::optional<std::size_t> index;
};

class AudienceMonitorTest : public testing::TestWithParam<AudienceCase> {};

TEST_P(AudienceMonitorTest, NamesAMonitorThatIsThereBesideAnother) {
    EXPECT_EQ(tarvik::AudienceMonitor(GetParam().audience, GetParam().monitors), GetParam().index);
}

INSTANTIATE_TEST_SUITE_P(
    Table, AudienceMonitorTest,
    testing::Values(AudienceCase{"none_chosen", 0, 2, std::nullopt},
                    AudienceCase{"the_primary", 1, 2, 0}, AudienceCase{"the_second", 2, 2, 1},
                    AudienceCase{"one_not_there", 3, 2, std::nullopt},
                    AudienceCase{"no_monitors", 1, 0, std::nullopt},
                    AudienceCase{"the_only_one", 1, 1, std::nullopt},
                    AudienceCase{"the_largest_number", 4294967295u, 2, std::nullopt}),
    CaseName);

// Two 1920 × 1080 monitors side by side, the left one first; a window of 441 × 230 with its frame.
const std::vector<MonitorArea> kSideBySide{{0, 0, 1920, 1080}, {1920, 0, 1920, 1080}};
constexpr int kWidth = 441;
constexpr int kHeight = 230;

struct PlaceCase {
    const char* name;
    std::vector<MonitorArea> monitors;
    std::size_t primary;
    std::optional<std::size_t> audience;
    int width, height;
    std::optional<Corner> corner;
};

class BesideAudienceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(BesideAudienceTest, PutsTheWindowWhollyOnAnotherMonitor) {
    const PlaceCase& c = GetParam();
    const std::optional<Corner> corner =
        tarvik::BesideAudience(c.monitors, c.primary, c.audience, c.width, c.height);
    ASSERT_EQ(corner.has_value(), c.corner.has_value());
    if (corner) {
        EXPECT_EQ(*corner, *c.corner) << corner->x << "," << corner->y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BesideAudienceTest,
    testing::Values(PlaceCase{"the_audience_on_the_second_centres_on_the_primary", kSideBySide, 0,
                              1, kWidth, kHeight, Corner{739, 425}},
                    PlaceCase{"the_audience_on_the_primary_centres_on_the_other", kSideBySide, 0, 0,
                              kWidth, kHeight, Corner{1920 + 739, 425}},
                    PlaceCase{"no_audience_leaves_the_desktop_centring", kSideBySide, 0,
                              std::nullopt, kWidth, kHeight, std::nullopt},
                    PlaceCase{"the_only_monitor_leaves_the_desktop_centring",
                              {{0, 0, 1920, 1080}},
                              0,
                              0,
                              kWidth,
                              kHeight,
                              std::nullopt},
                    PlaceCase{"an_audience_not_in_the_list_leaves_the_desktop_centring",
                              kSideBySide, 0, 2, kWidth, kHeight, std::nullopt},
                    PlaceCase{"the_primary_listed_second",
                              {{1920, 0, 1280, 1024}, {0, 0, 1920, 1080}},
                              1,
                              0,
                              kWidth,
                              kHeight,
                              Corner{739, 425}},
                    PlaceCase{"the_first_other_in_the_list_when_the_primary_is_the_audiences",
                              {{1920, 0, 1280, 1024}, {0, 0, 1920, 1080}, {3200, 0, 800, 600}},
                              1,
                              1,
                              kWidth,
                              kHeight,
                              Corner{1920 + 419, 397}},
                    PlaceCase{"a_monitor_left_of_and_above_the_primary",
                              {{0, 0, 1920, 1080}, {-1280, -200, 1280, 1024}},
                              0,
                              0,
                              kWidth,
                              kHeight,
                              Corner{-1280 + 419, -200 + 397}},
                    PlaceCase{"a_window_larger_than_its_monitor_keeps_to_its_top_left_corner",
                              kSideBySide, 1, 1, 2000, 1200, Corner{0, 0}},
                    PlaceCase{"a_window_wider_than_the_other_monitor_starts_at_its_left_edge",
                              {{0, 0, 1920, 1080}, {1920, 0, 400, 300}},
                              0,
                              0,
                              kWidth,
                              kHeight,
                              Corner{1920, 35}}),
    CaseName);

} // namespace
