// Synthesises Tarvik's sound cues and writes them as RIFF WAVE files.
//
// Usage: makeclips OUTPUT_FOLDER
// Writes READY.wav (a rising three-note chime), SEC.wav (a short wooden tick), END.wav (a
// falling motif that settles on a major chord), and the warning stages' WARN.wav (two soft bell
// strokes, a fourth apart) and URGENT.wav (three quick high mallet notes), 16-bit stereo PCM. Every note starts with a short
// ramp and every clip ends in silence, so nothing clicks; the mix is scaled to a fixed peak well
// below full scale, so nothing clips.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "GeneratedFile.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// One partial of a note: a multiple of its pitch, a loudness and how fast it dies away.
struct Partial {
    double ratio;
    double level;
    double decaySeconds; // time to fall to 1/e
};

struct Note {
    double start; // seconds
    double hertz;
    double level;
    std::vector<Partial> partials;
};

struct Clip {
    std::string file;
    int rate;
    std::size_t frames;
    std::vector<Note> notes;
    double silentFrom; // everything from here on is faded to silence
    double peak;       // the loudest sample, as a fraction of full scale
};

double Envelope(double t, double decaySeconds) {
    constexpr double kAttack = 0.004; // a raised-cosine ramp: no click at the onset
    const double attack = t < kAttack ? 0.5 - 0.5 * std::cos(kPi * t / kAttack) : 1.0;
    return attack * std::exp(-t / decaySeconds);
}

std::vector<double> Synthesise(const Clip& clip) {
    std::vector<double> mono(clip.frames, 0.0);
    for (const Note& note : clip.notes) {
        for (std::size_t i = 0; i < clip.frames; ++i) {
            const double t = static_cast<double>(i) / clip.rate - note.start;
            if (t < 0)
                continue;
            double sample = 0;
            for (const Partial& p : note.partials) {
                if (note.hertz * p.ratio >= clip.rate / 2.0)
                    continue; // nothing above what the rate can carry
                sample += p.level * Envelope(t, p.decaySeconds) *
                          std::sin(2 * kPi * note.hertz * p.ratio * t);
            }
            mono[i] += note.level * sample;
        }
    }
    // The tail fades out over 80 ms before `silentFrom` and stays silent after it.
    constexpr double kFade = 0.08;
    for (std::size_t i = 0; i < clip.frames; ++i) {
        const double t = static_cast<double>(i) / clip.rate;
        if (t >= clip.silentFrom)
            mono[i] = 0;
        else if (t > clip.silentFrom - kFade)
            mono[i] *= 0.5 + 0.5 * std::cos(kPi * (t - (clip.silentFrom - kFade)) / kFade);
    }
    double loudest = 0;
    for (double s : mono)
        loudest = std::max(loudest, std::abs(s));
    if (loudest > 0)
        for (double& s : mono)
            s *= clip.peak / loudest;
    return mono;
}

// A RIFF WAVE file: exactly a "fmt " chunk (PCM, 16-bit, stereo) and a "data" chunk.
std::string Wave(const Clip& clip, const std::vector<double>& mono) {
    constexpr std::uint32_t kChannels = 2, kBytesPerSample = 2;
    const auto rate = static_cast<std::uint32_t>(clip.rate);
    const auto dataBytes = static_cast<std::uint32_t>(mono.size() * kChannels * kBytesPerSample);
    std::string out = "RIFF";
    Put32(out, 4 + 8 + 16 + 8 + dataBytes);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, kChannels);
    Put32(out, rate);
    Put32(out, rate * kChannels * kBytesPerSample);
    Put16(out, kChannels * kBytesPerSample);
    Put16(out, 16);
    out += "data";
    Put32(out, dataBytes);
    for (double s : mono) {
        const auto value = static_cast<std::int16_t>(std::lround(s * 32767));
        for (std::uint32_t c = 0; c < kChannels; ++c)
            Put16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

// A soft mallet: the octave and twelfth die away faster than the pitch.
const std::vector<Partial> kMallet = {{1, 1.0, 0.12}, {2, 0.30, 0.06}, {3, 0.10, 0.04}};
// A small bell: a longer ring with a touch of inharmonic shimmer.
const std::vector<Partial> kBell = {
    {1, 1.0, 0.55}, {2, 0.45, 0.30}, {2.76, 0.18, 0.18}, {4.07, 0.08, 0.10}};
// A wood block: bright and very short.
const std::vector<Partial> kWood = {{1, 1.0, 0.028}, {2.32, 0.45, 0.016}, {4.25, 0.18, 0.009}};

constexpr double kC5 = 523.25, kE5 = 659.26, kG5 = 783.99, kA5 = 880.00, kC6 = 1046.50,
                 kE6 = 1318.51;

std::vector<Clip> Clips() {
    return {
        // 2.247 s at 11025 Hz. Rising: "get ready". Quiet again well before the first tick.
        {"READY.wav",
         11025,
         24768,
         {{0.00, kC5, 0.8, kMallet}, {0.15, kE5, 0.8, kMallet}, {0.30, kG5, 1.0, kMallet}},
         0.90,
         0.60},
        // 0.449 s at 44100 Hz. One crisp tick, done in a fifth of a second.
        {"SEC.wav", 44100, 19800, {{0.0, 1320.0, 1.0, kWood}}, 0.20, 0.55},
        // 2.381 s at 22050 Hz. Falling G-E-C, then the C major chord rings out: "that's it".
        {"END.wav",
         22050,
         52500,
         {{0.00, kG5, 0.7, kMallet},
          {0.18, kE5, 0.7, kMallet},
          {0.36, kC5, 0.8, kMallet},
          {0.60, kC5, 0.6, kBell},
          {0.60, kE5, 0.45, kBell},
          {0.60, kG5, 0.45, kBell},
          {0.60, kC6, 0.35, kBell}},
         2.30,
         0.60},
        // 0.9 s at 22050 Hz. "Mind the time": calm, and unlike the tick of the last seconds;
        // quiet again before the next tick, so that a stage that follows is heard apart.
        {"WARN.wav", 22050, 19845, {{0.00, kE5, 0.8, kBell}, {0.25, kA5, 0.8, kBell}}, 0.80, 0.55},
        // 0.9 s at 22050 Hz. "Now": three quick notes, higher and brighter than the warning.
        {"URGENT.wav",
         22050,
         19845,
         {{0.00, kC6, 0.9, kMallet}, {0.12, kC6, 0.9, kMallet}, {0.24, kE6, 1.0, kMallet}},
         0.80,
         0.60},
    };
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: makeclips OUTPUT_FOLDER\n";
        return 2;
    }
    bool ok = true;
    for (const Clip& clip : Clips())
        ok = Save(argv[1], clip.file, Wave(clip, Synthesise(clip))) && ok;
    if (!ok) {
        std::cerr << "makeclips: cannot write to " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
