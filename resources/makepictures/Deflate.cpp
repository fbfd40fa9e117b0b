#include "Deflate.h"

#include <array>
#include <cstdint>
#include <vector>

namespace pictures {
namespace {

// Bits for a deflate stream, the first of each byte in its lowest bit.
class BitWriter {
public:
    // COUNT bits of VALUE, its lowest bit first (the lengths' and distances' extra bits).
    void Put(std::uint32_t value, int count) {
        for (int i = 0; i < count; ++i) {
            if (used_ == 0)
                bytes_.push_back(0);
            bytes_.back() = static_cast<char>(bytes_.back() | ((value >> i) & 1) << used_);
            used_ = (used_ + 1) % 8;
        }
    }
    // A Huffman code of LENGTH bits, its highest bit first.
    void PutCode(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i)
            Put(code >> i, 1);
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
    int used_ = 0;
};

// A literal byte, the end of the block (256) or a length's code (257...285), in the fixed codes.
void PutSymbol(BitWriter& out, int symbol) {
    if (symbol < 144)
        out.PutCode(0x30 + symbol, 8);
    else if (symbol < 256)
        out.PutCode(0x190 + symbol - 144, 9);
    else if (symbol < 280)
        out.PutCode(symbol - 256, 7);
    else
        out.PutCode(0xC0 + symbol - 280, 8);
}

// A base and its extra bits, for the lengths' and the distances' codes.
struct CodeBase {
    int base;
    int extra;
};
constexpr std::array<CodeBase, 29> kLengthCodes = {{
    {3, 0},  {4, 0},  {5, 0},  {6, 0},   {7, 0},   {8, 0},   {9, 0},   {10, 0},  {11, 1},  {13, 1},
    {15, 1}, {17, 1}, {19, 2}, {23, 2},  {27, 2},  {31, 2},  {35, 3},  {43, 3},  {51, 3},  {59, 3},
    {67, 4}, {83, 4}, {99, 4}, {115, 4}, {131, 5}, {163, 5}, {195, 5}, {227, 5}, {258, 0},
}};
constexpr std::array<CodeBase, 30> kDistanceCodes = {{
    {1, 0},     {2, 0},     {3, 0},     {4, 0},      {5, 1},      {7, 1},
    {9, 2},     {13, 2},    {17, 3},    {25, 3},     {33, 4},     {49, 4},
    {65, 5},    {97, 5},    {129, 6},   {193, 6},    {257, 7},    {385, 7},
    {513, 8},   {769, 8},   {1025, 9},  {1537, 9},   {2049, 10},  {3073, 10},
    {4097, 11}, {6145, 11}, {8193, 12}, {12289, 12}, {16385, 13}, {24577, 13},
}};

// The index of the last code whose base is at most VALUE.
template <std::size_t N> std::size_t CodeOf(const std::array<CodeBase, N>& codes, int value) {
    std::size_t code = 0;
    while (code + 1 < N && codes[code + 1].base <= value)
        ++code;
    return code;
}

} // namespace

std::string Deflate(const std::string& data) {
    constexpr int kWindow = 32768, kShortest = 3, kLongest = 258, kTries = 64;
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(data[at]); };
    const auto hash = [&](std::size_t at) {
        return (byte(at) << 10 ^ byte(at + 1) << 5 ^ byte(at + 2)) & 0x7FFF;
    };
    std::vector<long> head(0x8000, -1), previous(data.size(), -1);
    const auto remember = [&](std::size_t at) {
        if (at + kShortest > data.size())
            return;
        previous[at] = head[hash(at)];
        head[hash(at)] = static_cast<long>(at);
    };
    BitWriter out;
    out.Put(1, 1); // the last block
    out.Put(1, 2); // of the fixed codes
    for (std::size_t at = 0; at < data.size();) {
        int best = 0, distance = 0;
        if (at + kShortest <= data.size()) {
            const int limit = static_cast<int>(std::min<std::size_t>(kLongest, data.size() - at));
            long seen = head[hash(at)];
            for (int tries = 0; seen >= 0 && static_cast<long>(at) - seen <= kWindow &&
                                tries < kTries && best < limit;
                 ++tries, seen = previous[static_cast<std::size_t>(seen)]) {
                int length = 0;
                while (length < limit && byte(static_cast<std::size_t>(seen + length)) ==
                                             byte(at + static_cast<std::size_t>(length)))
                    ++length;
                if (length > best)
                    best = length, distance = static_cast<int>(static_cast<long>(at) - seen);
            }
        }
        if (best < kShortest) {
            PutSymbol(out, byte(at));
            remember(at++);
            continue;
        }
        const std::size_t length = CodeOf(kLengthCodes, best);
        PutSymbol(out, 257 + static_cast<int>(length));
        out.Put(static_cast<std::uint32_t>(best - kLengthCodes[length].base),
                kLengthCodes[length].extra);
        const std::size_t far = CodeOf(kDistanceCodes, distance);
        out.PutCode(static_cast<std::uint32_t>(far), 5);
        out.Put(static_cast<std::uint32_t>(distance - kDistanceCodes[far].base),
                kDistanceCodes[far].extra);
        for (int i = 0; i < best; ++i)
            remember(at++);
    }
    PutSymbol(out, 256);
    return out.Bytes();
}

} // namespace pictures
