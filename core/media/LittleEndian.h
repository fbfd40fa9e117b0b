// Reading little-endian integers out of a file's bytes, for the clip and picture readers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tarvik {

/// The `count` bytes at `at` as an unsigned little-endian number; the caller checks the bounds.
inline std::uint32_t ReadLittleEndian(std::string_view bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

inline std::uint32_t Read32(std::string_view bytes, std::size_t at) {
    return ReadLittleEndian(bytes, at, 4);
}

inline std::uint16_t Read16(std::string_view bytes, std::size_t at) {
    return static_cast<std::uint16_t>(ReadLittleEndian(bytes, at, 2));
}

} // namespace tarvik
