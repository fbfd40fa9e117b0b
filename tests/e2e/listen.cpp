// Finds where a recording has sound: prints one line "START END" (seconds) per stretch of sound.
//
// Usage: listen RECORDING.raw   (signed 16-bit little-endian mono at 44100 Hz, as parec records)
// A stretch is where the level over 10 ms windows stays above -50 dBFS; gaps under 60 ms are
// bridged and blips under 20 ms dropped.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: listen RECORDING.raw\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr int kRate = 44100, kWindow = kRate / 100;
    const double threshold = 32768 * std::pow(10.0, -50 / 20.0);
    const std::size_t samples = bytes.size() / 2;
    std::vector<bool> loud;
    for (std::size_t start = 0; start + kWindow <= samples; start += kWindow) {
        double sum = 0;
        for (std::size_t i = start; i < start + kWindow; ++i) {
            const auto lo = static_cast<unsigned char>(bytes[2 * i]);
            const auto hi = static_cast<unsigned char>(bytes[2 * i + 1]);
            const double s = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | hi << 8));
            sum += s * s;
        }
        loud.push_back(std::sqrt(sum / kWindow) > threshold);
    }
    // Windows of 10 ms: bridge gaps under 6 windows, drop stretches under 2.
    std::vector<std::pair<std::size_t, std::size_t>> stretches;
    for (std::size_t w = 0; w < loud.size(); ++w) {
        if (!loud[w])
            continue;
        if (!stretches.empty() && w - stretches.back().second < 6)
            stretches.back().second = w + 1;
        else
            stretches.push_back({w, w + 1});
    }
    for (const auto& [from, to] : stretches) {
        if (to - from >= 2)
            std::printf("%.2f %.2f\n", static_cast<double>(from) / 100, static_cast<double>(to) / 100);
    }
    return 0;
}
