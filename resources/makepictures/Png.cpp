/*
 * Writes an image as a PNG: the rows become one raw byte string, which is deflated, wrapped as a
 * zlib stream and put into a single IDAT chunk between IHDR and IEND. PutChunk adds the length and
 * checksum that each chunk needs. PNG and zlib numbers are big-endian, unlike those of BMP and
 * ICO, hence the separate PutBig32.
 */
#include "Png.h"

#include <array>
#include <cstdint>

#include "Deflate.h"

namespace pictures {
namespace {

void PutBig32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>(v >> shift & 0xFF));
}

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // Subtracting the low bit from 0 gives all ones or all zeros, so the polynomial is applied
        // only when the bit shifted out is 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    // The checksum covers the type and the data, while the length written before them counts the
    // data alone.
    const std::string typed = type + data;
    out += typed;
    PutBig32(out, Crc32(typed));
}

} // namespace

std::string Png(const Image& image) {
    std::string raw;
    for (int y = 0; y < image.size; ++y) {
        // PNG expects a filter byte before each row, so a 16-pixel image has 16 x (1 + 64) = 1040
        // raw bytes.
        raw.push_back(0); // no filter
        for (int x = 0; x < image.size; ++x) {
            const auto& p = image.pixels[static_cast<std::size_t>(y * image.size + x)];
            raw.append(reinterpret_cast<const char*>(p.data()), p.size());
        }
    }
    std::string zlib = "\x78\x01";
    std::uint32_t a = 1, b = 0; // Adler-32
    // The checksum is taken over the uncompressed bytes. `b` must add the `a` already updated by
    // the same byte, so the order of the two assignments matters.
    for (unsigned char byte : raw)
        a = (a + byte) % 65521, b = (b + a) % 65521;
    zlib += Deflate(raw);
    PutBig32(zlib, b << 16 | a);

    std::string header;
    PutBig32(header, static_cast<std::uint32_t>(image.size));
    PutBig32(header, static_cast<std::uint32_t>(image.size));
    header += {8, 6, 0, 0, 0}; // 8 bits a channel, RGBA, deflate, adaptive filters, no interlace
    std::string out = "\x89PNG\r\n\x1a\n";
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", zlib);
    PutChunk(out, "IEND", "");
    return out;
}

} // namespace pictures
