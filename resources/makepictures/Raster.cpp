/*
 * Samples each pixel at 64 points, works out the colour the layers give at each point, and
 * averages the results into one straight RGBA pixel. Colours are summed premultiplied by alpha, so
 * transparent samples add no colour to an edge, and are divided by alpha again at the end.
 */
#include "Raster.h"

#include <cmath>

namespace pictures {

Image Render(const std::vector<Layer>& layers, double units, int size) {
    constexpr int kSamples = 8;
    Image image{size,
                std::vector<std::array<std::uint8_t, 4>>(static_cast<std::size_t>(size * size))};
    const double scale = units / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double r = 0, g = 0, b = 0, a = 0; // premultiplied sums over the samples
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit in the middle of their cells: for 48 units at 16 pixels the
                    // scale is 3 and the first sample lies at 0.1875 units.
                    const Point p{(x + (sx + 0.5) / kSamples) * scale,
                                  (y + (sy + 0.5) / kSamples) * scale};
                    double pr = 0, pg = 0, pb = 0, pa = 0;
                    for (const Layer& layer : layers) {
                        if (!layer.shape(p))
                            continue;
                        const Rgba& c = layer.colour;
                        // Source-over blending: a later layer covers the earlier ones by its
                        // alpha, and an opaque one replaces them.
                        pr = c.r * c.a + pr * (1 - c.a);
                        pg = c.g * c.a + pg * (1 - c.a);
                        pb = c.b * c.a + pb * (1 - c.a);
                        pa = c.a + pa * (1 - c.a);
                    }
                    r += pr, g += pg, b += pb, a += pa;
                }
            }
            auto& px = image.pixels[static_cast<std::size_t>(y * size + x)];
            const double n = kSamples * kSamples;
            // Dividing by the summed alpha, not by the sample count, undoes the premultiplying: a
            // pixel half covered by white stays 255 in colour with alpha 128. With no coverage the
            // colour is 0, which avoids dividing by zero.
            auto channel = [&](double premultiplied) {
                return static_cast<std::uint8_t>(std::lround(a > 0 ? 255 * premultiplied / a : 0));
            };
            px = {channel(r), channel(g), channel(b),
                  static_cast<std::uint8_t>(std::lround(255 * a / n))};
        }
    }
    return image;
}

} // namespace pictures
