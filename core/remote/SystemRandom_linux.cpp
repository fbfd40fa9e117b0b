#include "remote/SystemRandom.h"

#include <cerrno>
#include <stdexcept>
#include <sys/random.h>

namespace tarvik {

void SystemRandomBytes(unsigned char* out, std::size_t size) {
    for (std::size_t done = 0; done < size;) {
        // Blocks only until the kernel's pool was first filled, early at boot.
        const ssize_t got = getrandom(out + done, size - done, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("getrandom failed");
        }
        done += static_cast<std::size_t>(got);
    }
}

} // namespace tarvik
