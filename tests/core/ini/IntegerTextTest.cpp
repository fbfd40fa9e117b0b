/*
 * Runs texts through the strict integer parser and compares each result with the expected number
 * or with no value at all. A second test covers the variant that puts a default in place of a
 * missing value.
 */
#include <gtest/gtest.h>

#include "ini/IntegerText.h"

namespace {

struct Case {
    const char* text;
    std::optional<std::int32_t> value;
};

class ParseIntegerTest : public testing::TestWithParam<Case> {};

TEST_P(ParseIntegerTest, ReadsOnlyWellFormedNumbers) {
    // The suite has no name generator, so the quoted text in the message is what identifies a
    // failing row, blanks included.
    EXPECT_EQ(tarvik::ParseInteger(GetParam().text), GetParam().value)
        << '"' << GetParam().text << '"';
}

// Decimal numbers must fit the signed range, but hexadecimal ones may fill 32 bits and wrap:
// $FFFFFFFF is -1. The limit is on the value, not the digit count, so $000000001 is 1. Leading
// spaces are accepted; a leading tab or a trailing space is not.
INSTANTIATE_TEST_SUITE_P(
    Table, ParseIntegerTest,
    testing::Values(Case{"0", 0}, Case{"600", 600}, Case{"007", 7}, Case{"  42", 42}, Case{"+5", 5},
                    Case{"-5", -5}, Case{"2147483647", 2147483647}, Case{"-2147483648", INT32_MIN},
                    Case{"2147483648", std::nullopt}, Case{"-2147483649", std::nullopt},
                    Case{"99999999999999999999", std::nullopt},
                    // hexadecimal, every prefix, either case, up to 32 bits
                    Case{"$A", 10}, Case{"xA", 10}, Case{"Xa", 10}, Case{"0xA", 10},
                    Case{"0XFF", 255}, Case{"0x0000FF", 255}, Case{"$7FFFFFFF", INT32_MAX},
                    Case{"$80000000", INT32_MIN}, Case{"$FFFFFFFF", -1}, Case{"-$10", -16},
                    Case{"-$80000000", INT32_MIN}, Case{"$000000001", 1},
                    Case{"$100000000", std::nullopt},
                    // not numbers
                    Case{"", std::nullopt}, Case{" ", std::nullopt}, Case{"-", std::nullopt},
                    Case{"$", std::nullopt}, Case{"0x", std::nullopt}, Case{"abc", std::nullopt},
                    Case{"true", std::nullopt}, Case{"12abc", std::nullopt},
                    Case{"12 ", std::nullopt}, Case{"\t12", std::nullopt},
                    Case{"1.5", std::nullopt}, Case{"--1", std::nullopt}, Case{"+-1", std::nullopt},
                    Case{"0x-1", std::nullopt}, Case{"$G", std::nullopt},
                    Case{"0b101", std::nullopt}));

TEST(StrToIntDef, FallsBackOnlyForNonNumbers) {
    EXPECT_EQ(tarvik::StrToIntDef("abc", 7), 7);
    // Zero is a number like any other and must not be taken for a failed parse.
    EXPECT_EQ(tarvik::StrToIntDef("0", 7), 0);
}

} // namespace
