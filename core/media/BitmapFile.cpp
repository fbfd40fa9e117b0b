/*
 * Turns the bytes of a BMP into top-down ARGB pixels, or nothing as soon as a check fails.
 * ParseBitmap first settles the header, then picks one Channel per colour, and touches pixel data
 * only after proving that every stored row lies within the input. The reads in the pixel loop have
 * no bounds checks of their own and depend on that order.
 */
#include "media/BitmapFile.h"

#include <bit>
#include <cstdlib>

#include "media/LittleEndian.h"

namespace tarvik {
namespace {

constexpr std::size_t kFileHeader = 14;
constexpr std::uint32_t kRgb = 0, kBitFields = 3;
// Far beyond any picture of the program, and small enough that sizes cannot overflow.
constexpr std::int64_t kMaxSide = 1 << 14;

// One colour channel given by a mask of contiguous bits, scaled to 0..255.
class Channel {
public:
    Channel() = default;
    explicit Channel(std::uint32_t mask) : mask_(mask), shift_(std::countr_zero(mask)) {
        if (mask != 0)
            top_ = (std::uint64_t{1} << std::popcount(mask)) - 1;
    }
    bool Valid() const {
        // Shifted down, a contiguous mask is one run of ones from bit 0, so both counts agree.
        // Binary 101 has two ones but a run of one, and is refused.
        return mask_ == 0 || std::popcount(mask_ >> shift_) == std::countr_one(mask_ >> shift_);
    }
    bool Present() const { return mask_ != 0; }
    std::uint32_t Of(std::uint32_t pixel) const {
        // A 5-bit mask gives top_ 31, so a field of 16 becomes 16 * 255 / 31 = 131 and 31 becomes
        // 255. The 64-bit top_ keeps the product from overflowing even for a 32-bit mask.
        return static_cast<std::uint32_t>(((pixel & mask_) >> shift_) * 255 / top_);
    }

private:
    std::uint32_t mask_ = 0;
    int shift_ = 0;
    std::uint64_t top_ = 1;
};

} // namespace

std::optional<BitmapImage> ParseBitmap(std::string_view bytes) {
    if (bytes.size() < kFileHeader + 40 || bytes.substr(0, 2) != "BM")
        return std::nullopt;
    const std::uint32_t pixelsAt = Read32(bytes, 10);
    const std::uint32_t headerSize = Read32(bytes, kFileHeader);
    if ((headerSize != 40 && headerSize != 108 && headerSize != 124) ||
        bytes.size() < kFileHeader + headerSize)
        return std::nullopt;
    const auto width = static_cast<std::int32_t>(Read32(bytes, 18));
    const auto rawHeight = static_cast<std::int32_t>(Read32(bytes, 22));
    const std::uint16_t bits = Read16(bytes, 28);
    const std::uint32_t compression = Read32(bytes, 30);
    // Widened before abs, because the lowest 32-bit value has no positive counterpart.
    const std::int64_t height = std::abs(std::int64_t{rawHeight});
    if (Read16(bytes, 26) != 1 || width <= 0 || width > kMaxSide || height == 0 ||
        height > kMaxSide)
        return std::nullopt;

    // These defaults serve 24-bit and plain 32-bit pixels; alpha stays absent, which makes them
    // opaque.
    Channel red(0x00FF0000), green(0x0000FF00), blue(0x000000FF), alpha;
    if (bits == 32 && compression == kBitFields) {
        // The masks follow the header's first 40 bytes; only the longer headers hold alpha's.
        const std::size_t masksAt = kFileHeader + 40;
        if (bytes.size() < masksAt + 12)
            return std::nullopt;
        red = Channel(Read32(bytes, masksAt));
        green = Channel(Read32(bytes, masksAt + 4));
        blue = Channel(Read32(bytes, masksAt + 8));
        if (headerSize > 40)
            alpha = Channel(Read32(bytes, masksAt + 12));
        if (!red.Valid() || !green.Valid() || !blue.Valid() || !alpha.Valid())
            return std::nullopt;
    } else if (compression != kRgb || (bits != 24 && bits != 32)) {
        return std::nullopt;
    }

    // Rows are padded to four bytes: 3 pixels of 24 bits need 9 bytes and take 12.
    const std::int64_t stride = (width * std::int64_t{bits} + 31) / 32 * 4;
    // The offset is tested first so that the subtraction cannot wrap.
    if (pixelsAt > bytes.size() || stride * height > std::int64_t(bytes.size() - pixelsAt))
        return std::nullopt;

    BitmapImage image{width, static_cast<int>(height), {}};
    image.pixels.resize(static_cast<std::size_t>(width * height));
    const std::size_t step = bits / 8;
    for (std::int64_t row = 0; row < height; ++row) {
        // A negative height marks rows stored top-down; otherwise the last stored row is the
        // picture's top.
        const std::int64_t stored = rawHeight < 0 ? row : height - 1 - row;
        const std::size_t line = pixelsAt + static_cast<std::size_t>(stored * stride);
        for (std::int64_t x = 0; x < width; ++x) {
            const std::size_t at = line + static_cast<std::size_t>(x) * step;
            // A 24-bit pixel is read as three bytes, since a fourth could lie past the end of the
            // input.
            const std::uint32_t raw = bits == 32 ? Read32(bytes, at) : ReadLittleEndian(bytes, at, 3);
            const std::uint32_t a = alpha.Present() ? alpha.Of(raw) : 255;
            image.pixels[static_cast<std::size_t>(row * width + x)] =
                a << 24 | red.Of(raw) << 16 | green.Of(raw) << 8 | blue.Of(raw);
        }
    }
    return image;
}

} // namespace tarvik
