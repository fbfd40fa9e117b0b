// The byte layer of an INI file: byte-order marks and UTF-16, turned into UTF-8 text and back.
#pragma once

#include <string>
#include <string_view>

namespace tarvik {

/// A file's bytes as UTF-8 text, with what is needed to give the same bytes back.
struct ProfileBytes {
    enum class Encoding { Plain, Utf8Bom, Utf16LE, Utf16BE };
    Encoding encoding = Encoding::Plain;
    std::string text; // UTF-8; lone UTF-16 surrogates kept as three-byte sequences
    std::string tail; // an odd last byte of a UTF-16 file, kept as it was
};

/// Splits off a byte-order mark and decodes UTF-16; other bytes pass through untouched.
ProfileBytes DecodeProfile(std::string_view bytes);

/// The exact inverse of DecodeProfile.
std::string EncodeProfile(const ProfileBytes& file);

} // namespace tarvik
