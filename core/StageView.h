// What the room sees beyond the design's digits: the stage's colour, the title, the end time and
// the flash at the end, each off with the default settings.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Countdown.h"
#include "Settings.h"

namespace tarvik {

/// The flash at the end lasts this long, and lights once a second, for half of it.
inline constexpr std::int64_t kFlashMs = 10000;
inline constexpr std::int64_t kFlashHalfMs = 500;

/// The digits' colour at `stage`: FColor, WarnColor or UrgentColor.
std::uint32_t DigitColour(Stage stage, const Settings& settings);

/// What a screen reader is told of the stage beside the digits' text ("" for none): a colour is
/// never the only sign of it.
std::string_view StageName(Stage stage);

/// The window's title: "Tarvik", or "TITLE - Tarvik".
std::string WindowTitle(std::string_view title);

/// Whether the end time is shown at `now`: with ShowEnd, while the count-down runs.
bool ShowsEndTime(const Snapshot& now, const Settings& settings);

/// "结束时间 10:45" for an end at `endOfDay` seconds after midnight, local time, 24-hour; with the
/// seconds ("结束时间 10:45:30") when less than a minute is `remaining`.
std::string EndTimeText(std::uint32_t endOfDay, std::uint32_t remaining);

/// A monitor as the settings name it: "2：HDMI-1 1920×1080", numbered from 1 (the primary).
std::string MonitorText(std::uint32_t number, std::string_view name, int width, int height);

/// The monitor, as an index into the system's list with the primary first, that `audience`
/// names when `monitors` are there; none for 0 or a monitor that is not there.
std::optional<std::size_t> AudienceMonitor(std::uint32_t audience, std::size_t monitors);

/// Whether the background shows the urgent colour `sinceEnd` ms after the end, with Flash: in the
/// first half of each of the first kFlashMs / 1000 seconds.
bool FlashLit(std::int64_t sinceEnd);

} // namespace tarvik
