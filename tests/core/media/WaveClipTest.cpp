/*
 * Checks the WAVE reader and the resampler behind the sound cues. The committed clips are read
 * from the source tree and compared with a table of their rate, length and size. Wave builds small
 * files in memory for the accepted and refused forms, and a computed tone goes through ToStereo to
 * see that its length, pitch and loudness survive the change of rate.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "CaseName.h"
#include "TempFolder.h"
#include "media/WaveClip.h"

namespace {

struct ClipCase {
    const char* name;
    const char* file;
    std::uint32_t rate;
    // A frame is one sample for both channels, 4 bytes here, so the file size is 44 + 4 * frames:
    // 24768 frames make 99116 bytes.
    std::size_t frames;
    std::size_t bytes;
};

class CommittedClipTest : public testing::TestWithParam<ClipCase> {};

// The clips as committed: plain PCM, 16-bit stereo, with the length and size each cue is made for.
TEST_P(CommittedClipTest, HasTheFormatAndSizeOfItsCue) {
    const std::string bytes =
        Slurp(std::filesystem::path(TARVIK_SOURCE_DIR) / "resources/sounds" / GetParam().file);
    // A wrong size ends the test here, before the substr calls below, which throw when they start
    // past the end of the string.
    ASSERT_EQ(bytes.size(), GetParam().bytes);
    // Exactly a "fmt " chunk of 16 bytes, then the "data" chunk.
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    // The data chunk starts at 36: 12 bytes of RIFF header, 8 of the fmt chunk's header and its 16
    // of content.
    EXPECT_EQ(bytes.substr(36, 4), "data");
    const auto clip = tarvik::ParseWave(bytes);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->rate, GetParam().rate);
    EXPECT_EQ(clip->channels, 2);
    EXPECT_EQ(clip->Frames(), GetParam().frames);
    // Short fades at both ends: no click when a clip starts, ends or is cut off after its sound.
    EXPECT_LT(std::abs(clip->samples.front()), 64);
    EXPECT_EQ(clip->samples.back(), 0);
    // Kept as int, because the absolute value of -32768 does not fit in 16 bits.
    int peak = 0;
    for (std::int16_t s : clip->samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000) << "audible";
    EXPECT_LT(peak, 30000) << "headroom, nothing clipped";
}

INSTANTIATE_TEST_SUITE_P(Table, CommittedClipTest,
                         testing::Values(ClipCase{"ready", "READY.wav", 11025, 24768, 99116},
                                         ClipCase{"sec", "SEC.wav", 44100, 19800, 79244},
                                         ClipCase{"end", "END.wav", 22050, 52500, 210044},
                                         ClipCase{"warn", "WARN.wav", 22050, 19845, 79424},
                                         ClipCase{"urgent", "URGENT.wav", 22050, 19845, 79424}),
                         CaseName);

// Builds a whole file at a fixed 8000 Hz, with `extraChunk` (its header and padding included)
// placed before the fmt chunk.
std::string Wave(std::uint16_t format, std::uint16_t channels, std::uint16_t bits, std::string data,
                 std::string extraChunk = "") {
    auto le = [](std::uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>(v >> (8 * i) & 0xFF);
        return s;
    };
    // The byte rate and frame size follow from the arguments: 16-bit stereo gives 32000 bytes a
    // second and 4 bytes a frame.
    const std::string fmt = le(format, 2) + le(channels, 2) + le(8000, 4) +
                            le(8000u * channels * bits / 8, 4) + le(channels * bits / 8u, 2) +
                            le(bits, 2);
    const std::string body = "WAVE" + extraChunk + "fmt " + le(16, 4) + fmt + "data" +
                             le(static_cast<std::uint32_t>(data.size()), 4) + data;
    return "RIFF" + le(static_cast<std::uint32_t>(body.size()), 4) + body;
}

TEST(ParseWave, ReadsMonoAndSkipsOtherChunks) {
    // The LIST chunk says 3 bytes but takes 4, since RIFF pads chunks to an even length; a reader
    // that missed the pad byte would not find "fmt " where it looks.
    const auto clip = tarvik::ParseWave(Wave(1, 1, 16, std::string("\x01\x00\xff\xff", 4),
                                             "LIST" + std::string("\x03\0\0\0abc\0", 8)));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->samples, (std::vector<std::int16_t>{1, -1}));
}

TEST(ParseWave, RefusesWhatItCannotPlay) {
    // Two silent stereo frames. They must be accepted first, so that the refusals built from the
    // same form come from the one thing changed.
    const std::string good = Wave(1, 2, 16, std::string(8, '\0'));
    EXPECT_TRUE(tarvik::ParseWave(good));
    EXPECT_FALSE(tarvik::ParseWave(good.substr(0, good.size() - 1))) << "cut short";
    EXPECT_FALSE(tarvik::ParseWave(Wave(3, 2, 16, std::string(8, '\0')))) << "not PCM";
    EXPECT_FALSE(tarvik::ParseWave(Wave(1, 2, 8, std::string(8, '\0')))) << "8-bit";
    EXPECT_FALSE(tarvik::ParseWave(Wave(1, 6, 16, std::string(24, '\0')))) << "six channels";
    // A size field of 0xFFFFFFFF on a file of 12 bytes, with no chunk at all.
    EXPECT_FALSE(tarvik::ParseWave("RIFF\xff\xff\xff\xffWAVE"));
    EXPECT_FALSE(tarvik::ParseWave(""));
}

TEST(ToStereo, ResamplesWithoutChangingLengthPitchOrLoudness) {
    // One second of a 500 Hz tone at 11025 Hz, mono.
    tarvik::WaveClip tone{11025, 1, {}};
    for (int i = 0; i < 11025; ++i)
        tone.samples.push_back(static_cast<std::int16_t>(
            std::lround(16000 * std::sin(2 * 3.14159265358979 * 500 * i / 11025.0))));
    const std::vector<std::int16_t> out = tarvik::ToStereo(tone, 44100);
    // Four times the rate gives four times the frames, and two samples a frame: 11025 mono samples
    // become 88200.
    ASSERT_EQ(out.size(), 44100u * 2);
    int crossings = 0, peak = 0;
    // Starts at 1 because the crossing test compares a frame's left sample with that of the frame
    // before, at 2 * f - 2.
    for (std::size_t f = 1; f < 44100; ++f) {
        EXPECT_EQ(out[2 * f], out[2 * f + 1]) << "both channels carry the mono signal";
        crossings += (out[2 * f - 2] < 0) != (out[2 * f] < 0);
        peak = std::max(peak, std::abs(static_cast<int>(out[2 * f])));
    }
    // A sine changes sign twice a period, so 500 Hz crosses zero about 1000 times in a second; the
    // peak may be off by 2 percent.
    EXPECT_NEAR(crossings, 1000, 2);
    EXPECT_NEAR(peak, 16000, 320);
}

} // namespace
