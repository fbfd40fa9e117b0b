#include "MonitorChoice.h"

namespace tarvik {

std::string MonitorText(std::uint32_t number, std::string_view name, int width, int height) {
    return std::to_string(number) + "：" + std::string(name) + " " + std::to_string(width) + "×" +
           std::to_string(height);
}

std::optional<std::size_t> AudienceMonitor(std::uint32_t audience, std::size_t monitors) {
    if (audience == 0 || audience > monitors)
        return std::nullopt;
    return audience - 1;
}

} // namespace tarvik
