// The settings dialog's hours, minutes and seconds: their preview text and the duration they make.
#pragma once

#include <cstdint>
#include <string>

namespace tarvik {

/// "%.2d:%.2d:%.2d" of the three fields as they stand: nothing is added up or carried over, so
/// 75 minutes show as "00:75:00".
std::string FormatFields(std::int32_t hours, std::int32_t minutes, std::int32_t seconds);

/// hours * 3600 + minutes * 60 + seconds in 32-bit arithmetic that wraps, taken as unsigned.
std::uint32_t DurationOf(std::int32_t hours, std::int32_t minutes, std::int32_t seconds);

} // namespace tarvik
