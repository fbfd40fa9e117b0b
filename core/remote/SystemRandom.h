// The system's source of randomness, for the remote's secrets.
#pragma once

#include <cstddef>

namespace tarvik {

/// Fills `size` bytes at `out` from the system's cryptographic source (Linux: getrandom(2);
/// Windows: BCryptGenRandom with the system's preferred generator). Throws std::runtime_error
/// when it cannot, rather than give bytes that could be guessed.
void SystemRandomBytes(unsigned char* out, std::size_t size);

} // namespace tarvik
