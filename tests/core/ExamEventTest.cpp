#include <gtest/gtest.h>

#include "Countdown.h"
#include "ExamEvent.h"
#include "ExamPlan.h"

namespace {

using tarvik::ExamEvent;
using tarvik::ExamEventKind;

TEST(SpokenLength, SaysWholeMinutesMinutesAndSecondsOrSeconds) {
    const std::pair<std::uint32_t, std::string> cases[] = {{900, "15 分钟"},   {60, "1 分钟"},
                                                           {90, "1 分 30 秒"}, {59, "59 秒"},
                                                           {1, "1 秒"},        {3600, "60 分钟"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(tarvik::SpokenLength(seconds), text) << seconds;
}

TEST(AnnouncementText, NamesAnExtraTimeRowFirst) {
    EXPECT_EQ(tarvik::AnnouncementText({"标准", 0, 60}, 900), "距离考试结束还有 15 分钟");
    EXPECT_EQ(tarvik::AnnouncementText({"延时25%", 25, 75}, 900),
              "延时25%：距离考试结束还有 15 分钟");
}

struct CueCase {
    const char* name;
    std::vector<ExamEvent> events;
    std::vector<std::string_view> cues;
};

TEST(CuesOf, PlaysEachCueOnceAndNoneForWhatIsLongPast) {
    const std::int64_t now = 1000;
    const CueCase cases[] = {
        {"two_rows_ending_together",
         {{now, ExamEventKind::RowEnded, 0},
          {now, ExamEventKind::RowEnded, 1},
          {now, ExamEventKind::Ended}},
         {tarvik::kEndCue}},
        {"two_announcements_in_a_second",
         {{now, ExamEventKind::Announced, 0, 60}, {now, ExamEventKind::Announced, 1, 90}},
         {tarvik::kWarnCue}},
        {"writing_begins",
         {{now, ExamEventKind::Started}, {now, ExamEventKind::WritingBegins}},
         {tarvik::kReadyCue}},
        {"a_late_tick_still_plays", {{now - 29, ExamEventKind::RowEnded, 0}}, {tarvik::kEndCue}},
        {"thirty_seconds_past_are_for_the_record",
         {{now - 30, ExamEventKind::RowEnded, 0}, {now - 600, ExamEventKind::Announced, 0, 60}},
         {}},
        {"a_pause_has_none", {{now, ExamEventKind::Paused}, {now, ExamEventKind::MinuteMore}}, {}},
    };
    for (const CueCase& c : cases)
        EXPECT_EQ(tarvik::CuesOf(c.events, now), c.cues) << c.name;
}

} // namespace
