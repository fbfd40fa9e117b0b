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

/// Decodes a file as it is read, piece by piece: the byte-order mark is taken from the first
/// bytes, and a UTF-16 unit or surrogate pair split between pieces is carried over.
class ProfileDecoder {
public:
    /// The UTF-8 text of the next piece of the file's bytes.
    std::string Decode(std::string_view bytes);
    /// The text still held back once the file has ended.
    std::string Finish();

private:
    ProfileBytes::Encoding encoding_ = ProfileBytes::Encoding::Plain;
    std::string head_;  // the first bytes, until the mark is known
    std::string carry_; // an incomplete UTF-16 unit or pair
    bool started_ = false;
};

} // namespace tarvik
