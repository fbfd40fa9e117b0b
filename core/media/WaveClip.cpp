/*
 * Decodes a WAVE clip and converts it to stereo at another rate. ParseWave walks the chunks until
 * it meets the sample data, which ends the walk; ToStereo then computes each output frame as a
 * weighted average of nearby input frames, with weights from Lanczos.
 */
#include "media/WaveClip.h"

#include <algorithm>
#include <cmath>

#include "media/LittleEndian.h"

namespace tarvik {
namespace {

double Lanczos(double x) {
    constexpr double kA = 3, kPi = 3.14159265358979323846;
    // The formula would divide zero by zero here; its limit is 1.
    if (x == 0)
        return 1;
    if (std::abs(x) >= kA)
        return 0;
    const double px = kPi * x;
    return kA * std::sin(px) * std::sin(px / kA) / (px * px);
}

} // namespace

std::optional<WaveClip> ParseWave(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return std::nullopt;
    WaveClip clip;
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = Read32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the input, so the subtraction cannot wrap, and a
        // chunk claiming more than is left fails the whole clip.
        if (size > bytes.size() - body)
            return std::nullopt;
        if (id == "fmt ") {
            if (size < 16 || Read16(bytes, body) != 1 || Read16(bytes, body + 14) != 16)
                return std::nullopt;
            clip.channels = Read16(bytes, body + 2);
            clip.rate = Read32(bytes, body + 4);
            if (clip.channels < 1 || clip.channels > 2 || clip.rate == 0)
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            // The format must come before the samples.
            if (!haveFormat)
                return std::nullopt;
            clip.samples.resize(size / 2);
            for (std::size_t i = 0; i < clip.samples.size(); ++i)
                clip.samples[i] = static_cast<std::int16_t>(Read16(bytes, body + 2 * i));
            return clip;
        }
        at = body + size + (size & 1); // chunks are padded to an even length
    }
    return std::nullopt;
}

std::vector<std::int16_t> ToStereo(const WaveClip& clip, std::uint32_t rate) {
    const std::size_t inFrames = clip.Frames();
    if (inFrames == 0 || rate == 0)
        return {};
    // Input frames per output frame: 44100 to 22050 gives 2, so 1000 frames become 500.
    const double step = static_cast<double>(clip.rate) / rate;
    const auto outFrames =
        static_cast<std::size_t>(std::llround(static_cast<double>(inFrames) / step));
    std::vector<std::int16_t> out(outFrames * 2);
    // The filter spans three zero crossings each side, stretched when lowering the rate: a step of
    // 2 reaches 6 input frames, and a scale of 0.5 maps them back onto the kernel's range of 3.
    const int reach = step > 1 ? static_cast<int>(std::ceil(3 * step)) : 3;
    const double scale = std::min(1.0, 1 / step); // widen the filter when going down in rate
    for (std::size_t f = 0; f < outFrames; ++f) {
        const double centre = static_cast<double>(f) * step;
        const auto first = static_cast<long long>(std::floor(centre)) - reach + 1;
        double sum[2] = {0, 0}, weights = 0;
        for (long long n = std::max(0LL, first);
             n < first + 2 * reach && n < static_cast<long long>(inFrames); ++n) {
            const double w = Lanczos((centre - static_cast<double>(n)) * scale);
            const auto base = static_cast<std::size_t>(n) * clip.channels;
            sum[0] += w * clip.samples[base];
            // For mono this is the same sample as the left one, so both sides match.
            sum[1] += w * clip.samples[base + clip.channels - 1];
            weights += w;
        }
        for (int c = 0; c < 2; ++c) {
            // Dividing by the weights actually used keeps the level even at the clip's ends, where
            // part of the window is missing.
            const double v = weights != 0 ? sum[c] / weights : 0;
            // The kernel has negative lobes, so a sum can overshoot the 16-bit range and would
            // wrap if not clamped.
            out[f * 2 + static_cast<std::size_t>(c)] =
                static_cast<std::int16_t>(std::clamp(std::lround(v), -32768L, 32767L));
        }
    }
    return out;
}

} // namespace tarvik
