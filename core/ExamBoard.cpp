#include "ExamBoard.h"

#include "CivilDate.h"
#include "Countdown.h"

namespace tarvik {

std::string StateText(ExamState state, std::int64_t seconds) {
    const auto time = [&] { return Countdown::FormatTime(static_cast<std::uint32_t>(seconds)); };
    switch (state) {
    case ExamState::Ready:
        return "等待开考";
    case ExamState::Waiting:
        return "距离开考 " + time();
    case ExamState::Reading:
        return "阅读时间 " + time();
    case ExamState::Writing:
        return "考试进行中";
    case ExamState::Paused:
        return "考试暂停 " + time();
    case ExamState::Ended:
        return "考试结束，请立即停笔";
    }
    return {};
}

std::string RowEndText(std::int64_t endOfDay) {
    return "结束 " + ClockText(endOfDay, endOfDay % 60 != 0);
}

} // namespace tarvik
