#include <gtest/gtest.h>

#include "CivilDate.h"

namespace {

TEST(CivilDateOf, GivesTheDateAndWeekdayOfLocalSeconds) {
    struct Case {
        std::int64_t seconds;
        std::string text, iso;
    };
    const Case cases[] = {
        {0, "1970年1月1日 星期四", "1970-01-01"},
        {1799020800, "2027年1月4日 星期一", "2027-01-04"},
        {1798848000 + 86399, "2027年1月2日 星期六", "2027-01-02"},
        {951782400, "2000年2月29日 星期二", "2000-02-29"}, // a leap day of a 400th year
        {4107542400, "2100年3月1日 星期一", "2100-03-01"}, // 2100 has no leap day
        {-86400, "1969年12月31日 星期三", "1969-12-31"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tarvik::DateText(tarvik::CivilDateOf(c.seconds)), c.text) << c.seconds;
        EXPECT_EQ(tarvik::IsoDateText(tarvik::CivilDateOf(c.seconds)), c.iso) << c.seconds;
    }
}

TEST(ClockText, GivesTheTimeOfDayWithOrWithoutSeconds) {
    EXPECT_EQ(tarvik::ClockText(9 * 3600 + 5 * 60 + 7, true), "09:05:07");
    EXPECT_EQ(tarvik::ClockText(9 * 3600 + 5 * 60 + 7, false), "09:05");
    EXPECT_EQ(tarvik::ClockText(86400 + 61, true), "00:01:01");
}

} // namespace
