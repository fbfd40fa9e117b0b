// The samples of the cue sounding now, as the sound output takes them.

#include <gtest/gtest.h>

#include <vector>

#include "media/CueStream.h"

namespace {

TEST(CueStream, ANewCueCutsOffTheOneBefore) {
    const std::vector<std::int16_t> a{1, 2, 3, 4, 5}, b{7, 8, 9};
    tarvik::CueStream stream;
    EXPECT_FALSE(stream.Playing());
    stream.Start(&a);
    auto part = stream.Take(2);
    EXPECT_EQ(std::vector<std::int16_t>(part.begin(), part.end()),
              (std::vector<std::int16_t>{1, 2}));
    // Three samples of `a` are still waiting here; the next Take must start at 7, with none of
    // them before it.
    stream.Start(&b);
    // Asking for more than is left gives what there is, and handing out the last sample ends the
    // playing.
    part = stream.Take(10);
    EXPECT_EQ(std::vector<std::int16_t>(part.begin(), part.end()), b);
    EXPECT_FALSE(stream.Playing());
    EXPECT_TRUE(stream.Take(10).empty());
    stream.Start(&a);
    stream.Start(nullptr);
    EXPECT_FALSE(stream.Playing()) << "a cue without a clip still stops the one playing";
}

} // namespace
