// The rasteriser: coloured shapes painted in order into a square picture, anti-aliased.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Shapes.h"

namespace pictures {

struct Rgba {
    double r, g, b, a;
};

/// One coloured shape; layers are painted in order, each over the ones before.
struct Layer {
    Shape shape;
    Rgba colour;
};

/// Straight (not premultiplied) RGBA, rows top to bottom.
struct Image {
    int size;
    std::vector<std::array<std::uint8_t, 4>> pixels;
};

/// Renders layers drawn on a `units` x `units` grid into a size x size picture, 8 x 8 samples a
/// pixel.
Image Render(const std::vector<Layer>& layers, double units, int size);

} // namespace pictures
