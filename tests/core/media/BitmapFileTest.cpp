/*
 * Builds small BMP and junk byte strings in memory and checks what ParseBitmap makes of them. Le
 * turns numbers into little-endian bytes, Bmp joins them into a whole file from the header fields,
 * and the tests hand that file to the parser. An accepted picture comes back with its size and
 * 0xAARRGGBB pixels, top row first whatever order the file stores; a refused one comes back as an
 * empty result.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media/BitmapFile.h"
#include "CaseName.h"

namespace {

// The lowest byte goes first: Le(0x1234, 2) gives 34 12. `bytes` may be at most 4, since a shift
// of a 32-bit value by 32 or more is undefined.
std::string Le(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

// A BMP file: `header` is 40, 108 or 124 bytes long; `masks` (red, green, blue, alpha) are
// written after the first 40 bytes of the header when compression is 3.
std::string Bmp(std::uint32_t headerSize, std::int32_t width, std::int32_t height,
                std::uint16_t bits, std::uint32_t compression, const std::string& pixels,
                std::vector<std::uint32_t> masks = {}) {
    // The casts keep the two's complement bits, so a height of -2 is written as FE FF FF FF.
    std::string info = Le(headerSize, 4) + Le(static_cast<std::uint32_t>(width), 4) +
                       Le(static_cast<std::uint32_t>(height), 4) + Le(1, 2) + Le(bits, 2) +
                       Le(compression, 4) + std::string(20, '\0');
    for (std::uint32_t mask : masks)
        info += Le(mask, 4);
    // Pads up to headerSize but never cuts: four masks after a 124-byte header's first 40 bytes
    // make 56, then 124; three masks after a 40-byte header stay as 12 extra bytes.
    info.resize(std::max<std::size_t>(info.size(), headerSize), '\0');
    // The pixels follow the 14-byte file header and the info block: at 54 for a plain 40-byte
    // header, at 66 with three masks.
    const auto at = static_cast<std::uint32_t>(14 + info.size());
    return "BM" + Le(at + static_cast<std::uint32_t>(pixels.size()), 4) + Le(0, 4) + Le(at, 4) +
           info + pixels;
}

TEST(ParseBitmap, ReadsBottomUpRowsOf24BitsWithTheirPadding) {
    // Two rows of two pixels, stored bottom row first, each row padded from 6 to 8 bytes.
    const std::string rows = std::string("\x01\x02\x03\x04\x05\x06\0\0", 8) +
                             std::string("\x0A\x0B\x0C\x0D\x0E\x0F\0\0", 8);
    const auto image = tarvik::ParseBitmap(Bmp(40, 2, 2, 24, 0, rows));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->pixels,
              (std::vector<std::uint32_t>{0xFF0C0B0A, 0xFF0F0E0D, 0xFF030201, 0xFF060504}));
}

TEST(ParseBitmap, Reads32BitsTopDownAsOpaqueWithoutMasks) {
    const auto image = tarvik::ParseBitmap(
        Bmp(40, 1, -2, 32, 0, std::string("\x01\x02\x03\x00\x04\x05\x06\x00", 8)));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{0xFF030201, 0xFF060504}));
}

TEST(ParseBitmap, TakesTheChannelsFromTheMasksAndScalesThem) {
    // V5 header; alpha in the lowest byte, red in four bits: 0xF scales to 0xFF, 0x8 to 0x88.
    const std::vector<std::uint32_t> masks{0xF0000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
    // The first pixel's bytes read as 0xF0223380: red F becomes FF, green is 22, blue 33, alpha
    // 80. The second reads as 0x80000000, so red 8 becomes 88 and alpha stays 0.
    const auto image = tarvik::ParseBitmap(
        Bmp(124, 2, 1, 32, 3, std::string("\x80\x33\x22\xF0\x00\x00\x00\x80", 8), masks));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{0x80FF2233, 0x00880000}));
    // The short header's three masks leave the picture opaque.
    const auto opaque = tarvik::ParseBitmap(
        Bmp(40, 1, 1, 32, 3, std::string("\x00\x00\xFF\x00", 4), {0xFF0000, 0xFF00, 0xFF}));
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque->pixels, (std::vector<std::uint32_t>{0xFFFF0000}));
}

struct RefusedCase {
    const char* name;
    std::string bytes;
};

class RefusedBitmapTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedBitmapTest, GivesNothing) {
    EXPECT_FALSE(tarvik::ParseBitmap(GetParam().bytes));
}

const std::string kPixel(4, '\0');
const std::vector<std::uint32_t> kMasks{0xFF0000, 0xFF00, 0xFF, 0xFF000000};

// The cases vary a one-pixel file. pixels_cut_short needs 16 bytes and has 4; the mask 0xF0F0 has
// a gap between its set bits; INT32_MIN has no positive counterpart in 32 bits; huge would need
// 2^42 bytes of pixels.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedBitmapTest,
    testing::Values(RefusedCase{"empty", ""},
                    RefusedCase{"not_bm", "XY" + Bmp(40, 1, 1, 32, 0, kPixel).substr(2)},
                    RefusedCase{"pixels_cut_short", Bmp(40, 2, 2, 32, 0, kPixel)},
                    RefusedCase{"header_cut_short",
                                Bmp(124, 1, 1, 32, 3, kPixel, kMasks).substr(0, 60)},
                    RefusedCase{"core_header", Bmp(12, 1, 1, 24, 0, kPixel)},
                    RefusedCase{"eight_bits", Bmp(40, 1, 1, 8, 0, kPixel)},
                    RefusedCase{"run_length", Bmp(40, 1, 1, 8, 1, kPixel)},
                    RefusedCase{"masks_on_24_bits", Bmp(40, 1, 1, 24, 3, kPixel, kMasks)},
                    RefusedCase{"broken_mask", Bmp(124, 1, 1, 32, 3, kPixel, {0xF0F0, 0, 0, 0})},
                    RefusedCase{"zero_width", Bmp(40, 0, 1, 32, 0, kPixel)},
                    RefusedCase{"zero_height", Bmp(40, 1, 0, 32, 0, kPixel)},
                    RefusedCase{"lowest_height", Bmp(40, 1, INT32_MIN, 32, 0, kPixel)},
                    RefusedCase{"huge", Bmp(40, 1 << 20, 1 << 20, 32, 0, kPixel)}),
    CaseName);

} // namespace
