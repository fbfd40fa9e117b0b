// Reading whole numbers from text the way the configuration file and command line expect.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvik {

/// Parses leading spaces, an optional sign, then decimal digits within the signed 32-bit range
/// or a hexadecimal prefix ("$", "x", "X", "0x", "0X") with up to eight significant digits,
/// taken as a 32-bit pattern. Nothing may follow the digits. Returns nothing for any other text.
std::optional<std::int32_t> ParseInteger(std::string_view text);

/// ParseInteger, or `fallback` when the text is not a number.
std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback);

} // namespace tarvik
