// The rules of the remote's keys in [remote]: its tokens, made anew where none is usable, and
// the address it listens on.
#pragma once

#include <string>
#include <string_view>

namespace tarvik {

struct Settings;

/// The fewest characters of a token: 22 base64url characters carry 132 bits.
inline constexpr std::size_t kShortestToken = 22;

/// Whether `text` may be a token: at least kShortestToken characters, each of the base64url
/// alphabet (A-Z, a-z, 0-9, '-', '_'). One written by hand that is, is used as it is.
bool WellFormedToken(std::string_view text);

/// Whether `text` may be the address to listen on: empty (every address), or an IPv4 address in
/// dotted decimal or an IPv6 address as RFC 4291 writes it (no zone, no brackets).
bool WellFormedBind(std::string_view text);

/// A new token: 16 bytes (128 bits) from the system's source of randomness, in base64url
/// without padding, 22 characters. Throws std::runtime_error when the source fails.
std::string MakeToken();

/// Makes each of the two tokens that is not WellFormedToken, and a view token equal to the
/// control token anew too; returns whether one was made (the file is then to be saved).
bool EnsureTokens(Settings& settings);

} // namespace tarvik
