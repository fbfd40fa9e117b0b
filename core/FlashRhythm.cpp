#include "FlashRhythm.h"

namespace tarvik {

bool FlashLit(std::int64_t sinceEnd) {
    return sinceEnd >= 0 && sinceEnd < kFlashMs && sinceEnd % (2 * kFlashHalfMs) < kFlashHalfMs;
}

} // namespace tarvik
