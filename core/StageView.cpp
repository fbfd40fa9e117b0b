/*
 * Pure functions that turn settings, a stage or a time into what is shown; they keep no state, so
 * callers may ask in any order and as often as they like.
 */
#include "StageView.h"

#include <cstdio>

namespace tarvik {

std::uint32_t DigitColour(Stage stage, const Settings& settings) {
    switch (stage) {
    case Stage::None:
        return settings.FColor;
    case Stage::Warn:
        return settings.WarnColor;
    case Stage::Urgent:
        return settings.UrgentColor;
    }
    return settings.FColor; // not reached: every stage is named above
}

std::string_view StageName(Stage stage) {
    switch (stage) {
    case Stage::None:
        return "";
    case Stage::Warn:
        return "提醒：即将结束"; // Warning: the end is near
    case Stage::Urgent:
        return "紧急：最后时刻"; // Urgent: the last moments
    }
    return "";
}

std::string WindowTitle(std::string_view title) {
    if (title.empty())
        return "Tarvik";
    return std::string(title) + " - Tarvik";
}

bool ShowsEndTime(const Snapshot& now, const Settings& settings) {
    return settings.ShowEnd && now.phase == Phase::Running;
}

std::string EndTimeText(std::uint32_t endOfDay, std::uint32_t remaining) {
    // An end at 38730 gives 10, 45 and 30; the remainder by 24 wraps an end past midnight, so
    // 90000 gives hour 1.
    const std::uint32_t hour = endOfDay / 3600 % 24, minute = endOfDay % 3600 / 60,
                        second = endOfDay % 60;
    char text[48];
    if (remaining < 60)
        std::snprintf(text, sizeof text, "结束时间 %.2u:%.2u:%.2u", hour, minute, second);
    else
        std::snprintf(text, sizeof text, "结束时间 %.2u:%.2u", hour, minute);
    return text;
}

std::string MonitorText(std::uint32_t number, std::string_view name, int width, int height) {
    return std::to_string(number) + "：" + std::string(name) + " " + std::to_string(width) + "×" +
           std::to_string(height);
}

std::optional<std::size_t> AudienceMonitor(std::uint32_t audience, std::size_t monitors) {
    // Zero must be turned away before the subtraction, which would wrap in unsigned arithmetic;
    // with two monitors, 2 gives index 1 and 3 gives none.
    if (audience == 0 || audience > monitors)
        return std::nullopt;
    return audience - 1;
}

bool FlashLit(std::int64_t sinceEnd) {
    // At 1400 ms the remainder is 400, lit; at 1600 it is 600, dark. A negative time has a
    // negative remainder, which would pass as lit without the first test.
    return sinceEnd >= 0 && sinceEnd < kFlashMs && sinceEnd % (2 * kFlashHalfMs) < kFlashHalfMs;
}

} // namespace tarvik
