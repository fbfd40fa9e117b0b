/*
 * Hands out a borrowed sample buffer in successive views, Take moving on a position that Start
 * resets.
 */
#include "media/CueStream.h"

#include <algorithm>

namespace tarvik {

void CueStream::Start(const std::vector<std::int16_t>* samples) {
    samples_ = samples;
    position_ = 0;
}

std::span<const std::int16_t> CueStream::Take(std::size_t count) {
    if (!Playing())
        return {};
    // Playing has ruled out null and a used-up buffer, so this subtraction cannot wrap.
    const std::size_t n = std::min(count, samples_->size() - position_);
    const std::span<const std::int16_t> part(samples_->data() + position_, n);
    position_ += n;
    return part;
}

bool CueStream::Playing() const {
    return samples_ && position_ < samples_->size();
}

} // namespace tarvik
