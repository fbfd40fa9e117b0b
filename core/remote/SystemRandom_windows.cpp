#include "remote/SystemRandom.h"

#include <windows.h>

#include <bcrypt.h>
#include <stdexcept>

namespace tarvik {

void SystemRandomBytes(unsigned char* out, std::size_t size) {
    // BCRYPT_USE_SYSTEM_PREFERRED_RNG: no algorithm handle to open (Windows 7 and later).
    while (size > 0) {
        const ULONG piece = size > 0x10000 ? 0x10000u : static_cast<ULONG>(size);
        if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, out, piece, BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
            throw std::runtime_error("BCryptGenRandom failed");
        out += piece;
        size -= piece;
    }
}

} // namespace tarvik
