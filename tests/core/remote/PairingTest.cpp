#include <gtest/gtest.h>

#include "CaseName.h"
#include "remote/Pairing.h"

namespace {

using namespace std::chrono_literals;
using tarvik::PairingResult;

// A script of steps on a clock the test moves: at `at`, issue a code, or try one.
struct Step {
    std::chrono::milliseconds at;
    const char* code; // nullptr: Issue
    PairingResult expected = PairingResult::Wrong;
};

struct PairingCase {
    const char* name;
    std::vector<Step> steps;
};

class PairingTest : public testing::TestWithParam<PairingCase> {};

TEST_P(PairingTest, FollowsTheScript) {
    std::chrono::milliseconds now{0};
    int issued = 0;
    tarvik::Pairing pairing([&] { return now; },
                            [&] { return std::string(issued++ ? "222222" : "111111"); });
    int i = 0;
    for (const Step& step : GetParam().steps) {
        now = step.at;
        if (!step.code)
            pairing.Issue();
        else
            EXPECT_EQ(pairing.Exchange(step.code), step.expected) << "step " << i;
        ++i;
    }
}

constexpr PairingResult kPaired = PairingResult::Paired;
constexpr PairingResult kWrong = PairingResult::Wrong;
constexpr PairingResult kClosed = PairingResult::Closed;

INSTANTIATE_TEST_SUITE_P(
    Table, PairingTest,
    testing::Values(
        PairingCase{"no_code_issued", {{0ms, "111111", kWrong}}},
        PairingCase{"the_right_code", {{0ms, nullptr}, {1000ms, "111111", kPaired}}},
        PairingCase{"used_once",
                    {{0ms, nullptr}, {0ms, "111111", kPaired}, {0ms, "111111", kWrong}}},
        PairingCase{"valid_for_five_minutes", {{0ms, nullptr}, {299999ms, "111111", kPaired}}},
        PairingCase{"not_after_five_minutes", {{0ms, nullptr}, {300000ms, "111111", kWrong}}},
        PairingCase{
            "a_new_code_replaces_the_old",
            {{0ms, nullptr}, {0ms, nullptr}, {0ms, "111111", kWrong}, {0ms, "222222", kPaired}}},
        PairingCase{"four_wrong_then_right",
                    {{0ms, nullptr},
                     {1ms, "0", kWrong},
                     {2ms, "0", kWrong},
                     {3ms, "0", kWrong},
                     {4ms, "0", kWrong},
                     {5ms, "111111", kPaired}}},
        PairingCase{"five_wrong_close_it_even_for_the_right_code",
                    {{0ms, nullptr},
                     {1ms, "0", kWrong},
                     {2ms, "0", kWrong},
                     {3ms, "0", kWrong},
                     {4ms, "0", kWrong},
                     {5ms, "0", kWrong},
                     {6ms, "111111", kClosed},
                     {60004ms, "111111", kClosed}}},
        PairingCase{"open_again_a_minute_after_the_fifth",
                    {{0ms, nullptr},
                     {1ms, "0", kWrong},
                     {2ms, "0", kWrong},
                     {3ms, "0", kWrong},
                     {4ms, "0", kWrong},
                     {5ms, "0", kWrong},
                     {60005ms, "111111", kPaired}}},
        PairingCase{"a_right_code_sets_the_count_back",
                    {{0ms, nullptr},
                     {1ms, "0", kWrong},
                     {2ms, "0", kWrong},
                     {3ms, "0", kWrong},
                     {4ms, "0", kWrong},
                     {5ms, "111111", kPaired},
                     {6ms, nullptr},
                     {7ms, "0", kWrong},
                     {8ms, "222222", kPaired}}}),
    CaseName);

TEST(Pairing, ARandomCodeIsSixDigits) {
    for (int i = 0; i < 200; ++i) {
        const std::string code = tarvik::Pairing::RandomCode();
        ASSERT_EQ(code.size(), 6u);
        ASSERT_EQ(code.find_first_not_of("0123456789"), std::string::npos) << code;
    }
}

} // namespace
