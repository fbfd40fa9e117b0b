/*
 * Checks two text helpers: one ends an error message with a full stop where it needs one, the
 * other takes a program's title from its file name.
 */
#include <gtest/gtest.h>

#include "ErrorReport.h"

namespace {

struct Case {
    const char* input;
    const char* output;
};

class ErrorBoxTextTest : public testing::TestWithParam<Case> {};

TEST_P(ErrorBoxTextTest, AddsAFullStopUnlessTheLastCharacterIsOneOrLower) {
    EXPECT_EQ(tarvik::ErrorBoxText(GetParam().input), GetParam().output);
}

// The last character is compared by its code: '/' comes just after '.' and gets a full stop, while
// '-', '!' and the space come before it and get none. An empty text stays empty.
INSTANTIATE_TEST_SUITE_P(
    Table, ErrorBoxTextTest,
    testing::Values(Case{"Not enough timers available", "Not enough timers available."},
                    Case{"Done.", "Done."}, Case{"Path /", "Path /."}, Case{"Odd -", "Odd -"},
                    Case{"Space ", "Space "}, Case{"Bang!", "Bang!"}, Case{"", ""},
                    Case{"时间", "时间."}));

class ApplicationTitleTest : public testing::TestWithParam<Case> {};

TEST_P(ApplicationTitleTest, TakesTheNameBeforeTheFirstFullStop) {
    EXPECT_EQ(tarvik::ApplicationTitle(GetParam().input), GetParam().output);
}

// A name all in capitals keeps just its first one; a lower-case name is left alone.
INSTANTIATE_TEST_SUITE_P(Table, ApplicationTitleTest,
                         testing::Values(Case{"Tarvik", "Tarvik"}, Case{"Tarvik.exe", "Tarvik"},
                                         Case{"TARVIK.EXE", "Tarvik"}, Case{"my.timer.exe", "my"},
                                         Case{"tarvik", "tarvik"}));

} // namespace
