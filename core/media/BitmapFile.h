// Reading the uncompressed Windows bitmaps (BMP) that hold the program's pictures.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvik {

/// A picture as 0xAARRGGBB pixels (alpha not premultiplied), top row first.
struct BitmapImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

/// Reads a BMP file with a BITMAPINFOHEADER, BITMAPV4HEADER or BITMAPV5HEADER: 24 bits a pixel,
/// or 32 bits uncompressed (opaque) or with bit-field masks (an alpha mask gives transparency).
/// Rows may run bottom-up or top-down. Nothing for any other kind, or a file cut short.
std::optional<BitmapImage> ParseBitmap(std::string_view bytes);

} // namespace tarvik
