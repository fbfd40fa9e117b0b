#include <gtest/gtest.h>

#include "FlashRhythm.h"
#include "RoomFace.h"

namespace {

using tarvik::Phase;
using tarvik::Stage;

tarvik::Snapshot At(Phase phase, std::uint32_t remaining, Stage stage = Stage::None) {
    tarvik::Snapshot now;
    now.phase = phase;
    now.remaining = remaining;
    now.duration = 600;
    now.stage = stage;
    return now;
}

TEST(RoomFace, TheDigitsTakeTheStagesColour) {
    tarvik::Settings s = tarvik::DesignSettings();
    EXPECT_EQ(tarvik::DigitColour(Stage::None, s), 16777215u);
    EXPECT_EQ(tarvik::DigitColour(Stage::Warn, s), 49151u);
    EXPECT_EQ(tarvik::DigitColour(Stage::Urgent, s), 255u);
}

TEST(RoomFace, TheDesignsSettingsShowTheDesignsWindow) {
    const tarvik::RoomFace face =
        tarvik::FaceOf(At(Phase::Running, 299), tarvik::DesignSettings(), "", false);
    EXPECT_EQ(face.digits, "00:04:59");
    EXPECT_EQ(face.digitColour, 16777215u);
    EXPECT_EQ(face.background, 16763955u);
    EXPECT_FALSE(face.titleLine);
    EXPECT_FALSE(face.endLine);
    EXPECT_EQ(face.description, "");
}

// While the flash is lit the background takes the urgent colour and every text the background's,
// so that it is read on it.
TEST(RoomFace, TheLitFlashTurnsTheColoursRound) {
    tarvik::Settings s = tarvik::DesignSettings();
    s.Title = "期末";
    const tarvik::RoomFace face = tarvik::FaceOf(At(Phase::Ended, 0, Stage::Urgent), s, "", true);
    EXPECT_EQ(face.background, s.UrgentColor);
    EXPECT_EQ(face.digitColour, s.BGColor);
    EXPECT_EQ(face.lineColour, s.BGColor);
    EXPECT_TRUE(face.titleLine);
    EXPECT_EQ(face.description, "紧急：最后时刻");
}

TEST(RoomFace, TheWindowsTitleCarriesTheTitle) {
    EXPECT_EQ(tarvik::WindowTitle(""), "Tarvik");
    EXPECT_EQ(tarvik::WindowTitle("期中考试 · 数学"), "期中考试 · 数学 - Tarvik");
}

TEST(FlashRhythm, TheFlashLightsHalfOfEachOfTheFirstTenSeconds) {
    std::string lit;
    for (std::int64_t ms = -250; ms < 11000; ms += 250)
        lit += tarvik::FlashLit(ms) ? '#' : '.';
    std::string expected = "."; // before the end
    for (int second = 0; second < 10; ++second)
        expected += "##..";
    EXPECT_EQ(lit, expected + "....");
}

} // namespace
