/*
 * Encodes rendered images as BMP and ICO files and layers as SVG text, each returned as one string
 * for the caller to save. Images hold their top row first while these bitmap formats store the
 * bottom row first, so the pixel loops run from the last row up. Headers carry the sizes and
 * offsets of what follows them, so the pixels or image bodies are built before the header that
 * describes them. Both BMP writers end in BitmapFile; Icon chooses between Png and IconImage for
 * each entry and then lays the bodies out behind its directory.
 */
#include "PictureFiles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "GeneratedFile.h"
#include "Png.h"

namespace pictures {
namespace {

// Pixels bottom row first, each as blue, green, red, alpha.
std::string BottomUpBgra(const Image& image) {
    // BMP rows must fill a multiple of four bytes; at four bytes a pixel they do so at any width,
    // so no padding is added.
    std::string out;
    for (int y = image.size - 1; y >= 0; --y) {
        for (int x = 0; x < image.size; ++x) {
            const auto& p = image.pixels[static_cast<std::size_t>(y * image.size + x)];
            out += {static_cast<char>(p[2]), static_cast<char>(p[1]), static_cast<char>(p[0]),
                    static_cast<char>(p[3])};
        }
    }
    return out;
}

// A .bmp file: the file header, the info header's common fields (96 DPI, no palette), `rest`
// of the info header after them, and the pixels, bottom row first.
std::string BitmapFile(std::uint32_t infoHeader, int width, int height, int bits,
                       std::uint32_t compression, const std::string& rest,
                       const std::string& pixels) {
    constexpr std::uint32_t kFileHeader = 14;
    std::string out = "BM";
    // The size of the whole file: a 32 x 32 picture from Bitmap gives 14 + 124 + 4096 = 4234.
    Put32(out, kFileHeader + infoHeader + static_cast<std::uint32_t>(pixels.size()));
    Put32(out, 0);
    // Where the pixels start. This holds only if `infoHeader` equals the 40 bytes written below
    // plus the length of `rest`; a caller that changes one must change the other.
    Put32(out, kFileHeader + infoHeader);
    Put32(out, infoHeader);
    Put32(out, static_cast<std::uint32_t>(width));
    // A positive height tells readers that the bottom row comes first.
    Put32(out, static_cast<std::uint32_t>(height));
    Put16(out, 1); // planes
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, compression);
    Put32(out, static_cast<std::uint32_t>(pixels.size()));
    Put32(out, 3780); // 96 DPI in pixels a metre
    Put32(out, 3780);
    Put32(out, 0);
    Put32(out, 0);
    return out + rest + pixels;
}

} // namespace

std::string Bitmap(const Image& image) {
    std::string masks;
    // The masks for red, green, blue and alpha, applied to a pixel read as a little-endian 32-bit
    // number; the bytes blue, green, red, alpha then read as 0xAARRGGBB. They must agree with the
    // order in BottomUpBgra.
    for (std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
        Put32(masks, mask);
    Put32(masks, 0x73524742);               // 'sRGB'
    // 40 common bytes, 16 of masks and 4 of colour space make 60, so 64 zeros complete the
    // 124-byte header.
    masks.append(124 - 60, '\0');           // end points, gamma, intent, profile: unused
    constexpr std::uint32_t kBitFields = 3; // plain pixels described by the masks
    return BitmapFile(124, image.size, image.size, 32, kBitFields, masks, BottomUpBgra(image));
}

std::string WizardBitmap(const Image& icon) {
    constexpr int kWidth = 164, kHeight = 314, kTop = 72;
    constexpr std::array<double, 3> kSky{0x33, 0xCC, 0xFF}; // red, green, blue
    // A 128-pixel icon starts at column (164 - 128) / 2 = 18 and covers rows 72 to 199.
    const int left = (kWidth - icon.size) / 2;
    // Rounds a row up to a multiple of four bytes. 164 x 3 = 492 is one already, so the padding
    // below adds nothing at this width, but another width may need it.
    const std::uint32_t rowBytes = (kWidth * 3 + 3) / 4 * 4;
    std::string pixels;
    for (int y = kHeight - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < kWidth; ++x) {
            const bool inIcon =
                x >= left && x < left + icon.size && y >= kTop && y < kTop + icon.size;
            // The icon's pixels are read only inside its square, which keeps the index in range.
            // Elsewhere an alpha of 0 lets the sky through unchanged.
            const std::array<std::uint8_t, 4> p =
                inIcon ? icon.pixels[static_cast<std::size_t>((y - kTop) * icon.size + x - left)]
                       : std::array<std::uint8_t, 4>{0, 0, 0, 0};
            for (int channel : {2, 1, 0}) { // blue, green, red
                // 24 bits have no room for alpha, so the straight colour is blended with the sky
                // here: red 255 at alpha 128 over 51 gives 128 + 25.4, rounded to 153.
                const double a = p[3] / 255.0;
                row.push_back(static_cast<char>(
                    std::lround(p[static_cast<std::size_t>(channel)] * a +
                                kSky[static_cast<std::size_t>(channel)] * (1 - a))));
            }
        }
        row.resize(rowBytes, '\0');
        pixels += row;
    }
    return BitmapFile(40, kWidth, kHeight, 24, 0 /* BI_RGB */, "", pixels);
}

namespace {

// The palettes of the icon's 4- and 8-bit images, as red, green, blue: the 16 colours of the
// Windows standard palette, and a 6 x 6 x 6 cube with 40 greys.
std::vector<std::array<std::uint8_t, 3>> Palette(int bits) {
    std::vector<std::array<std::uint8_t, 3>> colours;
    if (bits == 4) {
        colours = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                   {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                   {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                   {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
        return colours;
    }
    // Steps of 51 reach exactly 255 at level 5. The cube fills indices 0 to 215, a colour standing
    // at r * 36 + g * 6 + b.
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                colours.push_back({static_cast<std::uint8_t>(r * 51),
                                   static_cast<std::uint8_t>(g * 51),
                                   static_cast<std::uint8_t>(b * 51)});
    // The greys bring the palette to 256 entries. They run from 6 to 249, as the cube already has
    // black and white.
    for (int i = 0; i < 40; ++i) {
        const auto grey = static_cast<std::uint8_t>(std::lround((i + 1) * 255.0 / 41));
        colours.push_back({grey, grey, grey});
    }
    return colours;
}

// The pixels as indices into `palette`, bottom row first, each row padded to four bytes; a
// pixel less than half opaque is index 0, which the AND mask makes transparent.
std::string PalettedPixels(const Image& image, int bits,
                           const std::vector<std::array<std::uint8_t, 3>>& palette) {
    std::string out;
    // Rounds the row's bits up to whole 32-bit units: 48 pixels at 4 bits are 192 bits, so 24
    // bytes.
    const std::size_t rowBytes = static_cast<std::size_t>((image.size * bits + 31) / 32 * 4);
    for (int y = image.size - 1; y >= 0; --y) {
        std::string row(rowBytes, '\0');
        for (int x = 0; x < image.size; ++x) {
            const auto& p = image.pixels[static_cast<std::size_t>(y * image.size + x)];
            std::size_t best = 0;
            if (p[3] >= 128) {
                // Larger than the greatest possible squared distance, 3 x 255 x 255 = 195075, so
                // the first colour tried is accepted.
                int nearest = 1 << 30;
                for (std::size_t i = 0; i < palette.size(); ++i) {
                    int d = 0;
                    for (std::size_t c = 0; c < 3; ++c)
                        d += (p[c] - palette[i][c]) * (p[c] - palette[i][c]);
                    // The strict comparison keeps the lowest index when two colours are equally
                    // near.
                    if (d < nearest)
                        nearest = d, best = i;
                }
            }
            // At 4 bits two pixels share a byte, the left one in the high half: indices 3 and 12
            // give 0x3C. The row starts as zeros, so the halves can be joined with OR.
            if (bits == 8)
                row[static_cast<std::size_t>(x)] = static_cast<char>(best);
            else
                row[static_cast<std::size_t>(x / 2)] = static_cast<char>(
                    row[static_cast<std::size_t>(x / 2)] | (x % 2 ? best : best << 4));
        }
        out += row;
    }
    return out;
}

// One icon image of 32, 8 or 4 bits a pixel: a BITMAPINFOHEADER of double height, the palette
// (for 8 and 4 bits), the pixels, then the AND mask.
std::string IconImage(const Image& image, int bits = 32) {
    std::string out;
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(image.size));
    // The icon format counts the rows of the colour image and of the mask together, hence twice
    // the size.
    Put32(out, static_cast<std::uint32_t>(image.size * 2));
    Put16(out, 1);
    Put16(out, static_cast<std::uint32_t>(bits));
    Put32(out, 0);
    // The mask has one bit a pixel and its own padding to four bytes: 48 pixels need 6 bytes and
    // take 8.
    const std::size_t maskRow = static_cast<std::size_t>((image.size + 31) / 32 * 4);
    const auto palette = bits == 32 ? std::vector<std::array<std::uint8_t, 3>>{} : Palette(bits);
    const std::string pixels =
        bits == 32 ? BottomUpBgra(image) : PalettedPixels(image, bits, palette);
    Put32(out, static_cast<std::uint32_t>(pixels.size() +
                                          maskRow * static_cast<std::size_t>(image.size)));
    Put32(out, 0);
    Put32(out, 0);
    // Readers find the pixels by this count: 0 at 32 bits, 16 at 4 bits and 256 at 8 bits. It must
    // match the entries written below.
    Put32(out, static_cast<std::uint32_t>(palette.size()));
    Put32(out, 0);
    // Palette entries are stored as blue, green, red and a zero byte, the reverse of the order in
    // Palette.
    for (const auto& colour : palette)
        out += {static_cast<char>(colour[2]), static_cast<char>(colour[1]),
                static_cast<char>(colour[0]), '\0'};
    out += pixels;
    // The leftmost pixel is the highest bit of its byte, so x = 10 belongs to bit 0x20 of byte 1.
    for (int y = image.size - 1; y >= 0; --y) {
        std::string row(maskRow, '\0');
        for (int x = 0; x < image.size; ++x) {
            if (image.pixels[static_cast<std::size_t>(y * image.size + x)][3] == 0)
                row[static_cast<std::size_t>(x / 8)] =
                    static_cast<char>(row[static_cast<std::size_t>(x / 8)] | (0x80 >> (x % 8)));
        }
        out += row;
    }
    return out;
}

} // namespace

std::string Icon(const std::vector<IconEntry>& entries) {
    std::string out;
    Put16(out, 0);
    Put16(out, 1); // icon
    Put16(out, static_cast<std::uint32_t>(entries.size()));
    // The directory comes first in the file but needs the length of each image, so all of them are
    // encoded beforehand.
    std::vector<std::string> bodies;
    for (const IconEntry& entry : entries)
        bodies.push_back(entry.png ? Png(entry.image) : IconImage(entry.image, entry.bits));
    // The first image follows the 6-byte header and 16 bytes for each entry; with 12 entries it
    // starts at 6 + 192 = 198. The offset then grows by each body's length, so the bodies must be
    // appended in the entries' order.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int size = entries[i].image.size;
        out.push_back(static_cast<char>(size == 256 ? 0 : size)); // 0 stands for 256
        out.push_back(static_cast<char>(size == 256 ? 0 : size));
        // 256 colours do not fit in a byte, so 8-bit images write 0 here, as those without a
        // palette do.
        out.push_back(static_cast<char>(entries[i].bits == 4 ? 16 : 0)); // colours in the palette
        out.push_back(0);
        Put16(out, 1);
        Put16(out, static_cast<std::uint32_t>(entries[i].bits));
        Put32(out, static_cast<std::uint32_t>(bodies[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(bodies[i].size());
    }
    for (const std::string& body : bodies)
        out += body;
    return out;
}

std::string Svg(const std::vector<Layer>& layers, double units) {
    // The channel must lie between 0 and 1, as `text` holds two digits and the terminator: 0.62
    // gives 158, "9e".
    auto hex = [](double c) {
        char text[3];
        std::snprintf(text, sizeof text, "%02x", static_cast<unsigned>(std::lround(c * 255)));
        return std::string(text);
    };
    const std::string size = Num(units);
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + size + "\" height=\"" +
                      size + "\" viewBox=\"0 0 " + size + " " + size + "\">\n";
    for (const Layer& layer : layers) {
        const std::string colour =
            "#" + hex(layer.colour.r) + hex(layer.colour.g) + hex(layer.colour.b);
        // Lines and rings are stroked and the other shapes filled, so the group sets both to the
        // colour. Its stroke width of 0 keeps filled shapes from growing; stroked ones set their
        // own width. Alpha is not written.
        out += "<g fill=\"" + colour + "\" stroke=\"" + colour + "\" stroke-width=\"0\">" +
               layer.shape.svg + "</g>\n";
    }
    return out + "</svg>\n";
}

} // namespace pictures
