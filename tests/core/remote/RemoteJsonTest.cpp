#include <gtest/gtest.h>

#include "CaseName.h"
#include "remote/RemoteJson.h"

namespace {

struct EscapeCase {
    const char* name;
    std::string text;
    std::string json;
};

class JsonStringTest : public testing::TestWithParam<EscapeCase> {};

TEST_P(JsonStringTest, EscapesWhatWouldEndOrBreakTheString) {
    EXPECT_EQ(tarvik::JsonString(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(Table, JsonStringTest,
                         testing::Values(EscapeCase{"plain", "abc", "\"abc\""},
                                         EscapeCase{"chinese_as_it_is", "时间到了", "\"时间到了\""},
                                         EscapeCase{"a_quote", "a\"b", "\"a\\\"b\""},
                                         EscapeCase{"a_backslash", "a\\b", "\"a\\\\b\""},
                                         EscapeCase{"a_line_break", "a\nb", "\"a\\u000Ab\""},
                                         EscapeCase{"a_nul", std::string("a\0b", 3),
                                                    "\"a\\u0000b\""},
                                         EscapeCase{"del", "\x7F", "\"\\u007F\""},
                                         EscapeCase{"line_separator",
                                                    "a\xE2\x80\xA8"
                                                    "b",
                                                    "\"a\\u2028b\""},
                                         EscapeCase{"a_script_end", "</script>", "\"</script>\""}),
                         CaseName);

TEST(StateJson, HoldsEveryFieldAndTheRowsOnlyWithAnExam) {
    tarvik::RemoteState s;
    s.phase = "running";
    s.remaining = 299;
    s.duration = 300;
    s.text = "00:04:59";
    s.title = "第一节";
    s.colour = 0x0000BFFF; // amber as BGR
    s.endsAtMs = 1700000000123;
    s.nowMs = 1699999701123;
    EXPECT_EQ(tarvik::StateJson(s),
              "{\"phase\":\"running\",\"remaining\":299,\"over\":0,\"duration\":300,"
              "\"text\":\"00:04:59\",\"title\":\"第一节\",\"colour\":\"#FFBF00\","
              "\"ends_at\":1700000000123,\"now\":1699999701123}");
    s.endsAtMs.reset();
    s.exam = true;
    s.rows = {{"标准", 5, 60, false}, {"延时25%", 6, 0, true}};
    EXPECT_EQ(tarvik::StateJson(s),
              "{\"phase\":\"running\",\"remaining\":299,\"over\":0,\"duration\":300,"
              "\"text\":\"00:04:59\",\"title\":\"第一节\",\"colour\":\"#FFBF00\","
              "\"ends_at\":null,\"now\":1699999701123,\"rows\":["
              "{\"name\":\"标准\",\"ends_at\":5,\"remaining\":60,\"ended\":false},"
              "{\"name\":\"延时25%\",\"ends_at\":6,\"remaining\":0,\"ended\":true}]}");
}

struct BodyCase {
    const char* name;
    const char* body;
    std::optional<std::int64_t> seconds;
    std::optional<std::string> code;
};

class BodyTest : public testing::TestWithParam<BodyCase> {};

TEST_P(BodyTest, ReadsOneMemberStrictly) {
    EXPECT_EQ(tarvik::SecondsOfBody(GetParam().body), GetParam().seconds);
    EXPECT_EQ(tarvik::CodeOfBody(GetParam().body), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BodyTest,
    testing::Values(
        BodyCase{"seconds", "{\"seconds\":300}", 300, std::nullopt},
        BodyCase{"seconds_spaced", " { \"seconds\" : 300 }\r\n", 300, std::nullopt},
        BodyCase{"seconds_nine_digits", "{\"seconds\":999999999}", 999999999, std::nullopt},
        BodyCase{"seconds_ten_digits", "{\"seconds\":9999999999}", std::nullopt, std::nullopt},
        BodyCase{"seconds_negative", "{\"seconds\":-5}", std::nullopt, std::nullopt},
        BodyCase{"seconds_a_fraction", "{\"seconds\":1.5}", std::nullopt, std::nullopt},
        BodyCase{"seconds_quoted", "{\"seconds\":\"300\"}", std::nullopt, std::nullopt},
        BodyCase{"seconds_twice", "{\"seconds\":1,\"seconds\":2}", std::nullopt, std::nullopt},
        BodyCase{"seconds_then_more", "{\"seconds\":1}x", std::nullopt, std::nullopt},
        BodyCase{"seconds_empty", "{\"seconds\":}", std::nullopt, std::nullopt},
        BodyCase{"another_key", "{\"second\":300}", std::nullopt, std::nullopt},
        BodyCase{"empty", "", std::nullopt, std::nullopt},
        BodyCase{"code", "{\"code\":\"123456\"}", std::nullopt, "123456"},
        BodyCase{"code_a_number", "{\"code\":123456}", std::nullopt, std::nullopt},
        BodyCase{"code_with_an_escape", "{\"code\":\"12\\\"34\"}", std::nullopt, std::nullopt},
        BodyCase{"code_unclosed", "{\"code\":\"123456}", std::nullopt, std::nullopt},
        BodyCase{"code_too_long", "{\"code\":\"12345678901234567\"}", std::nullopt, std::nullopt}),
    CaseName);

} // namespace
