/*
 * Stamps events with a steady clock, which changes to the system time do not disturb.
 */
#include "BenchTrace.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace bench {

void Trace(const char* event) {
    // Opened once, at the first call; if that fails, tracing stays off.
    static std::FILE* const file = [] {
        const char* path = std::getenv("TARVIK_TRACE");
        return path ? std::fopen(path, "a") : nullptr;
    }();
    if (!file)
        return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(file, "%lld %s\n", static_cast<long long>(std::chrono::nanoseconds(now).count()),
                 event);
    std::fflush(file);
}

} // namespace bench
