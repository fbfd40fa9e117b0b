// The audience's monitor as the settings number it, and where the operator's window goes beside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarvik {

/// A monitor's rectangle on the desktop, in the system's pixels.
struct MonitorArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// A window's top-left corner on the desktop.
struct Corner {
    int x = 0;
    int y = 0;
    bool operator==(const Corner&) const = default;
};

/// A monitor as the settings list it: "2：HDMI-1 1920×1080".
std::string MonitorText(std::uint32_t number, std::string_view name, int width, int height);

/// The monitor, as an index into the system's list with the primary first, that `audience`
/// names when `monitors` are there; none for 0, for a monitor that is not there, and for the only
/// one, which the view would cover with the operator's window and its buttons.
std::optional<std::size_t> AudienceMonitor(std::uint32_t audience, std::size_t monitors);

/// Where the operator's window, `width` × `height` frame and all, goes so that the audience's
/// view on monitor `audience` leaves all of it in sight: centred on the primary (`primary`, as
/// `audience` an index into `monitors`), or when the primary is the audience's, on the first
/// monitor that is not, and never left of or above that monitor's top-left corner. None without
/// an audience's monitor or without another beside it: the window is then centred on the whole
/// desktop, as the design centres it.
std::optional<Corner> BesideAudience(std::span<const MonitorArea> monitors, std::size_t primary,
                                     std::optional<std::size_t> audience, int width, int height);

} // namespace tarvik
