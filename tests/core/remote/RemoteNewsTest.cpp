#include <gtest/gtest.h>

#include <functional>

#include "CaseName.h"
#include "remote/RemoteNews.h"

namespace {

using tarvik::RemoteState;

RemoteState Running() {
    RemoteState s;
    s.phase = "running";
    s.remaining = 299;
    s.duration = 300;
    s.text = "00:04:59";
    s.colour = 0xFFFFFF;
    s.endsAtMs = 1'800'000'300'000;
    s.nowMs = 1'800'000'001'000;
    return s;
}

struct NewsCase {
    const char* name;
    std::function<void(RemoteState&)> told; // from Running()
    std::function<void(RemoteState&)> now;  // from Running()
    bool news;
};

class RemoteNewsTest : public testing::TestWithParam<NewsCase> {};

TEST_P(RemoteNewsTest, TellsWhatAPageCannotCount) {
    RemoteState told = Running();
    RemoteState now = Running();
    GetParam().told(told);
    GetParam().now(now);
    EXPECT_EQ(tarvik::IsNews(told, now), GetParam().news);
}

const auto kAsIs = [](RemoteState&) {};
const auto kTicked = [](RemoteState& s) {
    s.remaining = 298;
    s.text = "00:04:58";
    s.nowMs += 1000;
};

INSTANTIATE_TEST_SUITE_P(
    Table, RemoteNewsTest,
    testing::Values(
        NewsCase{"the_same", kAsIs, kAsIs, false},
        NewsCase{"a_tick_on_time", kAsIs, kTicked, false},
        NewsCase{"a_tick_with_the_end_4_ms_off", kAsIs,
                 [](RemoteState& s) { kTicked(s), *s.endsAtMs += 4; }, false},
        NewsCase{"a_minute_more", kAsIs, [](RemoteState& s) { *s.endsAtMs += 60000; }, true},
        NewsCase{"the_end_51_ms_off", kAsIs, [](RemoteState& s) { *s.endsAtMs -= 51; }, true},
        NewsCase{"paused", kAsIs,
                 [](RemoteState& s) {
                     s.phase = "paused";
                     s.endsAtMs.reset();
                 },
                 true},
        NewsCase{"a_minute_while_paused",
                 [](RemoteState& s) {
                     s.phase = "paused";
                     s.endsAtMs.reset();
                 },
                 [](RemoteState& s) {
                     s.phase = "paused";
                     s.endsAtMs.reset();
                     s.remaining += 60;
                 },
                 true},
        NewsCase{"the_time_over_begins", kAsIs, [](RemoteState& s) { s.phase = "over"; }, true},
        NewsCase{"a_tick_of_the_time_over", [](RemoteState& s) { s.phase = "over"; },
                 [](RemoteState& s) {
                     s.phase = "over";
                     s.over = 5;
                     s.text = "-00:00:05";
                 },
                 false},
        NewsCase{"a_stage_colour", kAsIs, [](RemoteState& s) { s.colour = 0x00BFFF; }, true},
        NewsCase{"a_new_title", kAsIs, [](RemoteState& s) { s.title = "第二节"; }, true},
        NewsCase{"a_new_duration", kAsIs, [](RemoteState& s) { s.duration = 600; }, true},
        NewsCase{"an_exam_under_way", kAsIs, [](RemoteState& s) { s.examUnderWay = true; }, true},
        NewsCase{"a_row_ended",
                 [](RemoteState& s) {
                     s.rows = {{"标准", 5, 1, false}};
                 },
                 [](RemoteState& s) {
                     s.rows = {{"标准", 5, 0, true}};
                 },
                 true},
        NewsCase{"a_rows_tick",
                 [](RemoteState& s) {
                     s.rows = {{"标准", 5, 2, false}};
                 },
                 [](RemoteState& s) {
                     s.rows = {{"标准", 5, 1, false}};
                 },
                 false}),
    CaseName);

} // namespace
