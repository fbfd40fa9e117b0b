// What the exam board shows at one moment: the clock, the exam's state, one line a row, the
// announcements on show; the value that Exam works out and the face draws.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tarvik {

enum class ExamState {
    Ready,   // no set start, 开始 not pressed yet
    Waiting, // for the set start (or the second a press of 开始 starts it at)
    Reading, // the reading time
    Writing,
    Paused,
    Ended, // every row's time is over
};

/// One row's line. With `end` − the board's `now` = `left` while the exam runs.
struct ExamRowLine {
    std::string name;
    std::int64_t end = 0;  // UTC seconds: when it ends, or ended
    std::int64_t left = 0; // seconds
    bool ended = false;
    std::string endText;  // "结束 11:00", "结束 11:00:30"
    std::string leftText; // "01:29:59", "已结束"

    bool operator==(const ExamRowLine&) const = default;
};

struct ExamBoard {
    ExamState state = ExamState::Ready;
    std::int64_t now = 0;          // the second shown, UTC seconds
    std::int64_t stateSeconds = 0; // to the start, of reading left, or of the pause so far
    std::string stateText; // "距离开考 00:12:34", "阅读时间 00:04:00", "考试进行中", ...
    std::string clockText; // "当前时间 10:23:45"
    std::string dateText;  // "2027年1月2日 星期六"
    std::string startText; // "开考 09:00" once started, else ""
    std::string heading;   // the subject and the room: "数学  第3考场"
    std::vector<ExamRowLine> rows;
    std::vector<std::string> announcements; // on show, oldest first
    bool recovered = false;                 // "已恢复" on show

    bool operator==(const ExamBoard&) const = default;
};

/// The state's line: "距离开考 00:12:34" (Waiting), "阅读时间 00:04:00" (Reading, with the reading
/// time left), "考试进行中", "考试暂停 00:03:12" (how long it has been paused),
/// "考试结束，请立即停笔", "等待开考" (Ready).
std::string StateText(ExamState state, std::int64_t seconds);

/// "结束 11:00" for an end at `endOfDay` seconds after local midnight, with its seconds
/// ("结束 11:00:30") when it is not on a whole minute.
std::string RowEndText(std::int64_t endOfDay);

} // namespace tarvik
