/*
 * Handles the three fields independently and unchecked, once as display text and once as a count
 * of seconds.
 */
#include "DurationFields.h"

#include <cstdio>

namespace tarvik {

std::string FormatFields(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) {
    char text[48];
    std::snprintf(text, sizeof text, "%.2d:%.2d:%.2d", hours, minutes, seconds);
    return text;
}

std::uint32_t DurationOf(std::int32_t hours, std::int32_t minutes, std::int32_t seconds) {
    // Casting before multiplying keeps the wrap unsigned and defined: 1 hour and -1 minutes give
    // 3540.
    return static_cast<std::uint32_t>(hours) * 3600u + static_cast<std::uint32_t>(minutes) * 60u +
           static_cast<std::uint32_t>(seconds);
}

} // namespace tarvik
