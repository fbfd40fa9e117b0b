// The settings dialog's duration: its preview as the fields stand, and the sum they make.

#include <gtest/gtest.h>

#include "DurationFields.h"

namespace {

struct FieldsCase {
    std::int32_t h, m, s;
    const char* preview;
    std::uint32_t duration;
};

class DurationFieldsTest : public testing::TestWithParam<FieldsCase> {};

TEST_P(DurationFieldsTest, PreviewShowsTheFieldsAndTheSumWraps) {
    const FieldsCase& c = GetParam();
    EXPECT_EQ(tarvik::FormatFields(c.h, c.m, c.s), c.preview);
    EXPECT_EQ(tarvik::DurationOf(c.h, c.m, c.s), c.duration);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DurationFieldsTest,
    testing::Values(FieldsCase{0, 0, 30, "00:00:30", 30}, FieldsCase{5, 0, 30, "05:00:30", 18030},
                    FieldsCase{0, 75, 0, "00:75:00", 4500}, FieldsCase{0, 0, 0, "00:00:00", 0},
                    FieldsCase{23, 59, 59, "23:59:59", 86399},
                    // typed far beyond the range and confirmed with Enter: the sum wraps
                    FieldsCase{0, 0, 2147483647, "00:00:2147483647", 2147483647u},
                    FieldsCase{99, 99999999, 0, "99:99999999:00",
                               static_cast<std::uint32_t>(99u * 3600u + 99999999u * 60u)}));

} // namespace
