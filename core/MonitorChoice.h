// The audience's monitor as the settings name it: numbered from 1, the primary first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

/// A monitor as the settings list it: "2：HDMI-1 1920×1080".
std::string MonitorText(std::uint32_t number, std::string_view name, int width, int height);

/// The monitor, as an index into the system's list with the primary first, that `audience`
/// names when `monitors` are there; none for 0 or a monitor that is not there.
std::optional<std::size_t> AudienceMonitor(std::uint32_t audience, std::size_t monitors);

} // namespace tarvik
