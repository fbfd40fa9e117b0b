// The deflater of the PNG writer.
#pragma once

#include <string>

namespace pictures {

/// DATA as one deflate block of the fixed codes (RFC 1951), its repeats found through chains of
/// the places where each three bytes were seen: exact, the same on every run, and a fraction of
/// stored blocks for pictures of flat areas.
std::string Deflate(const std::string& data);

} // namespace pictures
