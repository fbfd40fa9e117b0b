// The samples of the one cue sounding now: a new cue cuts off the one before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace tarvik {

class CueStream {
public:
    /// Plays `samples` from their start, cutting off whatever was playing; null plays nothing.
    /// The samples must outlive their playing.
    void Start(const std::vector<std::int16_t>* samples);
    /// Up to `count` of the samples still to play, which then count as played.
    std::span<const std::int16_t> Take(std::size_t count);
    /// True while samples are left.
    bool Playing() const;

private:
    const std::vector<std::int16_t>* samples_ = nullptr;
    std::size_t position_ = 0;
};

} // namespace tarvik
