#include "MonitorChoice.h"

#include <algorithm>

namespace tarvik {

std::string MonitorText(std::uint32_t number, std::string_view name, int width, int height) {
    return std::to_string(number) + "：" + std::string(name) + " " + std::to_string(width) + "×" +
           std::to_string(height);
}

std::optional<std::size_t> AudienceMonitor(std::uint32_t audience, std::size_t monitors) {
    if (audience == 0 || audience > monitors || monitors < 2)
        return std::nullopt;
    return audience - 1;
}

std::optional<Corner> BesideAudience(std::span<const MonitorArea> monitors, std::size_t primary,
                                     std::optional<std::size_t> audience, int width, int height) {
    if (!audience || *audience >= monitors.size() || monitors.size() < 2)
        return std::nullopt;
    std::size_t home = primary;
    if (home == *audience || home >= monitors.size())
        home = *audience == 0 ? 1 : 0;
    const MonitorArea& on = monitors[home];
    // A window too large for its monitor keeps its title bar and its left edge in sight.
    return Corner{std::max(on.x, on.x + (on.width - width) / 2),
                  std::max(on.y, on.y + (on.height - height) / 2)};
}

} // namespace tarvik
