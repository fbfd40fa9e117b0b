/*
 * Converts INI file bytes to UTF-8 text and back, choosing the encoding by the byte-order mark
 * alone. DecodeProfile and EncodeProfile handle a whole file, while ProfileDecoder does the
 * decoding for a file that arrives in pieces: Decode for each piece in order, then Finish once.
 * Both ways use the same UTF-16 routine, which keeps unpaired surrogates instead of rejecting
 * them, so that an edited file keeps the units nobody touched.
 */
#include "ini/ProfileEncoding.h"

#include <cstdint>

namespace tarvik {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEBom = "\xFF\xFE";
constexpr std::string_view kUtf16BEBom = "\xFE\xFF";

// Surrogate values are not refused: a lone 0xD800 becomes ED A0 80, which NextCodePoint reads
// back. An ordinary case is 0x20AC, which becomes E2 82 AC.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    auto put = [&](std::uint32_t b) { out.push_back(static_cast<char>(b)); };
    if (cp < 0x80) {
        put(cp);
    } else if (cp < 0x800) {
        put(0xC0 | (cp >> 6));
        put(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        put(0xE0 | (cp >> 12));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    } else {
        put(0xF0 | (cp >> 18));
        put(0x80 | ((cp >> 12) & 0x3F));
        put(0x80 | ((cp >> 6) & 0x3F));
        put(0x80 | (cp & 0x3F));
    }
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    auto unit = [&](std::size_t i) -> std::uint32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::string out;
    out.reserve(bytes.size());
    // The bound leaves out an odd last byte, which has no partner to form a unit.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::uint32_t u = unit(i);
        if (u >= 0xD800 && u < 0xDC00 && i + 3 < bytes.size()) {
            const std::uint32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // The units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate
                // without its partner skips this and is written as it stands.
                u = 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(out, u);
    }
    return out;
}

// Reads one UTF-8 sequence as DecodeUtf16 wrote it; other bytes stand for themselves.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const std::uint32_t lead = byte(i);
    const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    // A stray continuation byte, or a sequence cut off by the end of the text, advances by one
    // byte, so the loop in EncodeUtf16 always moves on and never reads past the end.
    if (length == 1 || i + length > text.size()) {
        ++i;
        return lead;
    }
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For E2 82
    // AC it yields 2, then 0x82, then 0x20AC.
    std::uint32_t cp = lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k)
        cp = cp << 6 | (byte(i + k) & 0x3F);
    i += length;
    return cp;
}

std::string EncodeUtf16(std::string_view text, bool bigEndian) {
    std::string out;
    out.reserve(text.size() * 2);
    auto put = [&](std::uint32_t u) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out.push_back(bigEndian ? hi : lo);
        out.push_back(bigEndian ? lo : hi);
    };
    for (std::size_t i = 0; i < text.size();) {
        const std::uint32_t cp = NextCodePoint(text, i);
        if (cp >= 0x10000) {
            // Reverses the pairing in DecodeUtf16: 0x1F600 less 0x10000 is 0xF600, which splits
            // into D83D and DE00.
            put(0xD800 + ((cp - 0x10000) >> 10));
            put(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            put(cp);
        }
    }
    return out;
}

} // namespace

std::string ProfileDecoder::Decode(std::string_view bytes) {
    if (!started_) {
        // Three bytes tell every mark apart; a shorter file is read whole by DecodeProfile.
        head_.append(bytes);
        if (head_.size() < kUtf8Bom.size())
            return {};
        // Must be set before the nested Decode call below, which would otherwise come back into
        // this branch.
        started_ = true;
        ProfileBytes first = DecodeProfile(head_);
        encoding_ = first.encoding;
        if (encoding_ == ProfileBytes::Encoding::Utf16LE ||
            encoding_ == ProfileBytes::Encoding::Utf16BE) {
            // The text in `first` is dropped for UTF-16, because the head may end inside a unit or
            // pair. Its raw bytes after the two-byte mark go through the carry instead.
            carry_ = head_.substr(2);
            return Decode({});
        }
        return first.text;
    }
    if (encoding_ != ProfileBytes::Encoding::Utf16LE &&
        encoding_ != ProfileBytes::Encoding::Utf16BE)
        return std::string(bytes);
    const bool big = encoding_ == ProfileBytes::Encoding::Utf16BE;
    carry_.append(bytes);
    // Rounds down to whole units. With 7 bytes carried, 6 are usable; if the third unit is a high
    // surrogate only 4 are, and 3 bytes wait for the next piece.
    std::size_t usable = carry_.size() & ~std::size_t{1};
    if (usable >= 2) {
        // Keep a high surrogate back: its low half may come with the next piece.
        const auto a = static_cast<unsigned char>(carry_[usable - 2]);
        const auto b = static_cast<unsigned char>(carry_[usable - 1]);
        const unsigned unit = big ? (a << 8 | b) : (b << 8 | a);
        if (unit >= 0xD800 && unit < 0xDC00)
            usable -= 2;
    }
    std::string text = DecodeUtf16(std::string_view(carry_).substr(0, usable), big);
    carry_.erase(0, usable);
    return text;
}

std::string ProfileDecoder::Finish() {
    // A file of fewer than three bytes never got past the mark test in Decode, so all of its text
    // comes from here.
    if (!started_) {
        started_ = true;
        return DecodeProfile(head_).text;
    }
    const bool big = encoding_ == ProfileBytes::Encoding::Utf16BE;
    // A high surrogate still held has no partner coming and is now decoded alone. For the other
    // encodings the carry is empty, and so is the result.
    std::string text = DecodeUtf16(carry_, big); // an odd last byte is no character
    carry_.clear();
    return text;
}

ProfileBytes DecodeProfile(std::string_view bytes) {
    ProfileBytes file;
    if (bytes.starts_with(kUtf8Bom)) {
        file.encoding = ProfileBytes::Encoding::Utf8Bom;
        file.text = bytes.substr(kUtf8Bom.size());
    } else if (bytes.starts_with(kUtf16LEBom) || bytes.starts_with(kUtf16BEBom)) {
        const bool big = bytes.starts_with(kUtf16BEBom);
        file.encoding = big ? ProfileBytes::Encoding::Utf16BE : ProfileBytes::Encoding::Utf16LE;
        std::string_view body = bytes.substr(2);
        // The odd byte is set aside in `tail` so that EncodeProfile can put it back after the
        // re-encoded text.
        if (body.size() % 2 != 0) {
            file.tail = body.substr(body.size() - 1);
            body.remove_suffix(1);
        }
        file.text = DecodeUtf16(body, big);
    } else {
        // Without a mark the bytes are taken as they are, even if they are not valid UTF-8, so
        // they are written back unchanged.
        file.text = bytes;
    }
    return file;
}

std::string EncodeProfile(const ProfileBytes& file) {
    // Only the UTF-16 cases append `tail`, since DecodeProfile fills it for no other encoding.
    switch (file.encoding) {
    case ProfileBytes::Encoding::Utf8Bom:
        return std::string(kUtf8Bom) + file.text;
    case ProfileBytes::Encoding::Utf16LE:
        return std::string(kUtf16LEBom) + EncodeUtf16(file.text, false) + file.tail;
    case ProfileBytes::Encoding::Utf16BE:
        return std::string(kUtf16BEBom) + EncodeUtf16(file.text, true) + file.tail;
    case ProfileBytes::Encoding::Plain:
        break;
    }
    return file.text;
}

} // namespace tarvik
