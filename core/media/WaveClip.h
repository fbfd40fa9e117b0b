// Reading PCM WAVE clips and bringing them to the one format the sound output is opened with.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvik {

/// 16-bit PCM samples, channels interleaved.
struct WaveClip {
    std::uint32_t rate = 0;
    std::uint16_t channels = 0;
    std::vector<std::int16_t> samples;

    std::size_t Frames() const { return channels == 0 ? 0 : samples.size() / channels; }
};

/// Reads a RIFF WAVE file of 16-bit PCM with one or two channels. Chunks other than "fmt " and
/// "data" are skipped. Nothing for anything else, or a file cut short.
std::optional<WaveClip> ParseWave(std::string_view bytes);

/// The clip as interleaved stereo at `rate`, resampled with a windowed-sinc (Lanczos-3) filter.
std::vector<std::int16_t> ToStereo(const WaveClip& clip, std::uint32_t rate);

} // namespace tarvik
