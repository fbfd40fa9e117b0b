#include "EndLine.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tarvik {

namespace {
// A tick comes a few milliseconds after its second; an end that moved less than this is where
// it was, so that the seconds shown in the last minute do not flicker with the tick's delay.
constexpr std::int64_t kMovedMs = 500;
} // namespace

std::string EndTimeText(std::uint32_t endOfDay, std::uint32_t remaining) {
    const std::uint32_t hour = endOfDay / 3600 % 24, minute = endOfDay % 3600 / 60,
                        second = endOfDay % 60;
    char text[48];
    if (remaining < 60)
        std::snprintf(text, sizeof text, "结束时间 %.2u:%.2u:%.2u", hour, minute, second);
    else
        std::snprintf(text, sizeof text, "结束时间 %.2u:%.2u", hour, minute);
    return text;
}

EndLine::EndLine(WallClock clock) : clock_(std::move(clock)) {}

std::string EndLine::Text(const Snapshot& now, bool shown) {
    if (!shown || now.phase != Phase::Running) {
        endMs_.reset();
        return {};
    }
    const std::int64_t end = clock_.Now() + static_cast<std::int64_t>(now.remaining) * 1000;
    if (!endMs_ || std::llabs(end - *endMs_) >= kMovedMs) {
        endMs_ = end;
        endOfDay_ = clock_.SecondsOfDay(end);
    }
    return EndTimeText(endOfDay_, now.remaining);
}

} // namespace tarvik
