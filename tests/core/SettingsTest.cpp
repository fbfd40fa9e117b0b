/*
 * Checks how settings travel between config.ini and a Settings value, with real files in a
 * temporary folder. ResolveStartup is tried with a file, an argument, both or neither, in one
 * table for [main] and another for [stage]. SaveSettings is tried on new files and on a
 * hand-edited one, and its text is compared with what SavedFile.h builds from the table of keys.
 * One test holds that builder to lines spelled out by hand, and the other comparisons lean on it.
 */
#include <gtest/gtest.h>

#include "CaseName.h"

#include "SavedFile.h"
#include "Settings.h"
#include "TempFolder.h"

namespace {

using tarvik::Settings;
namespace fs = std::filesystem;

// Red is in the lowest byte, as the case with the red background 0x0000FF shows, so this is blue
// 0xFF, green 0xCC and red 0x33.
constexpr std::uint32_t kBlue = 16763955; // the design background, 0x00FFCC33
constexpr std::uint32_t kWhite = 16777215;

// The design's six values.
struct MainValues {
    // The duration is in seconds. A negative number in the file wraps to unsigned, -5 to
    // 4294967291, and 0 gives the default of 120.
    std::uint32_t Tarvik, BGColor, FColor;
    // A missing EnableSound depends on the file: it is true when there is no file, but false when
    // a file lacks the key, even an empty one.
    bool HideTool, QuitFull, EnableSound;
};

struct StartupCase {
    const char* name;
    // Nothing and "" are different cases, since "" writes an empty file. A std::string can also
    // hold the NUL byte that file_binary begins with, which is why that case gives its length, 12.
    std::optional<std::string> file; // config.ini's contents; nothing for no file
    // Taken as minutes and multiplied by 60 in 32 bits: "5" gives 300, "$A" is hexadecimal and
    // gives 600, "-1" wraps to 4294967236. With "0" or "abc" the duration is the default 120, not
    // the file's 600.
    std::optional<std::string> argument;
    MainValues expected;
};

class ResolveStartupTest : public testing::TestWithParam<StartupCase> {};

TEST_P(ResolveStartupTest, ResolvesDefaultsThenFileThenArgument) {
    TempFolder dir;
    if (GetParam().file)
        dir.Write("config.ini", *GetParam().file);
    // Going through ConfigPath checks the file's name as well: if it were not config.ini in that
    // folder, the cases with a file would get the values for no file.
    const Settings s = tarvik::ResolveStartup(tarvik::ConfigPath(dir.Path()), GetParam().argument);
    const MainValues& e = GetParam().expected;
    EXPECT_EQ(s.Tarvik, e.Tarvik);
    EXPECT_EQ(s.BGColor, e.BGColor);
    EXPECT_EQ(s.FColor, e.FColor);
    EXPECT_EQ(s.HideTool, e.HideTool);
    EXPECT_EQ(s.QuitFull, e.QuitFull);
    EXPECT_EQ(s.EnableSound, e.EnableSound);
}

// Expected values: Tarvik, BGColor, FColor, HideTool, QuitFull, EnableSound.
INSTANTIATE_TEST_SUITE_P(
    Table, ResolveStartupTest,
    testing::Values(
        StartupCase{"no_file_no_argument", {}, {}, {120, kBlue, kWhite, true, false, true}},
        StartupCase{"argument_in_minutes",
                    "[main]\nTarvik=600\n",
                    "5",
                    {300, kBlue, kWhite, true, false, false}},
        StartupCase{"argument_zero_falls_back",
                    "[main]\nTarvik=600\n",
                    "0",
                    {120, kBlue, kWhite, true, false, false}},
        StartupCase{"argument_not_a_number",
                    "[main]\nTarvik=600\n",
                    "abc",
                    {120, kBlue, kWhite, true, false, false}},
        StartupCase{
            "argument_negative_wraps", {}, "-1", {4294967236u, kBlue, kWhite, true, false, true}},
        StartupCase{"argument_hexadecimal", {}, "$A", {600, kBlue, kWhite, true, false, true}},
        StartupCase{"argument_product_wraps_in_32_bits",
                    {},
                    "2147483647",
                    {4294967236u, kBlue, kWhite, true, false, true}},
        StartupCase{"file_duration_zero",
                    "[main]\nTarvik=0\n",
                    {},
                    {120, kBlue, kWhite, true, false, false}},
        StartupCase{"file_duration_negative",
                    "[main]\nTarvik=-5\n",
                    {},
                    {4294967291u, kBlue, kWhite, true, false, false}},
        StartupCase{"file_only_duration",
                    "[main]\nTarvik=600\n",
                    {},
                    {600, kBlue, kWhite, true, false, false}},
        StartupCase{"file_red_background_in_hex",
                    "[main]\nBGColor=0x0000FF\n",
                    {},
                    {120, 0xFF, kWhite, true, false, false}},
        StartupCase{"file_any_number_but_zero_is_true",
                    "[main]\nHideTool=0\nQuitFull=7\nEnableSound=-1\n",
                    {},
                    {120, kBlue, kWhite, false, true, true}},
        StartupCase{"file_words_are_not_booleans",
                    "[main]\nHideTool=true\nQuitFull=true\nEnableSound=true\n",
                    {},
                    {120, kBlue, kWhite, true, false, false}},
        StartupCase{
            "file_all_keys",
            "[Main]\nTarvik=90\nBGColor=255\nFColor=0\nHideTool=0\nQuitFull=1\nEnableSound=1\n",
            {},
            {90, 255, 0, false, true, true}},
        StartupCase{"file_empty", "", {}, {120, kBlue, kWhite, true, false, false}},
        StartupCase{"file_binary",
                    std::string("\0\xff\xfe\x01[main]\n\x80", 12),
                    {},
                    {120, kBlue, kWhite, true, false, false}},
        StartupCase{"file_duration_of_2_to_the_31",
                    "[main]\nTarvik=-2147483648\n",
                    {},
                    {2147483648u, kBlue, kWhite, true, false, false}}),
    CaseName);

// The one place where the tests spell the design's keys: every expected file is built from the
// table (SavedFile.h), whose section "main" holds exactly the design's six, in its order.
TEST(SaveSettings, TheTablesMainSectionIsTheDesignsSixKeysInOrder) {
    TempFolder dir;
    Settings s = tarvik::DesignSettings();
    s.Tarvik = 30;
    tarvik::SaveSettings(dir / "config.ini", s);
    std::string expected;
    for (const char* line : {"[main]", "Tarvik=30", "BGColor=16763955", "FColor=16777215",
                             "HideTool=1", "QuitFull=0", "EnableSound=1"})
        expected += line + std::string(kSystemNewline);
    // Only the beginning is compared, because the table's other sections follow [main] in the
    // file.
    EXPECT_EQ(Slurp(dir / "config.ini").substr(0, expected.size()), expected);
    // Ties the builder to the lines spelled out above. A seventh key in [main] would pass the
    // comparison of the beginning but fail here.
    EXPECT_EQ("[main]" + std::string(kSystemNewline) + SavedKeys(s, kSystemNewline), expected);
    EXPECT_EQ(Slurp(dir / "config.ini"), SavedFile(s, kSystemNewline));
}

// 3000000000 does not fit a signed 32-bit number, so it is written as 3000000000 - 4294967296 =
// -1294967296, and reading wraps it back.
TEST(SaveSettings, LongDurationsAreWrittenSignedAndReadBackUnsigned) {
    TempFolder dir;
    Settings s = tarvik::DesignSettings();
    s.Tarvik = 3000000000u;
    s.BGColor = 0xFF;
    tarvik::SaveSettings(dir / "config.ini", s);
    EXPECT_NE(Slurp(dir / "config.ini").find("Tarvik=-1294967296" + std::string(kSystemNewline)),
              std::string::npos);
    const Settings back = tarvik::ResolveStartup(dir / "config.ini", std::nullopt);
    EXPECT_EQ(back.Tarvik, 3000000000u);
    EXPECT_EQ(back.BGColor, 0xFFu);
}

// A key found in any case keeps its place and its spelling, but loses the spaces around the equals
// sign. The missing keys go after the section's last key, before the blank line. The comment and
// [window] stay, and the table's other sections come at the end.
TEST(SaveSettings, UpdatesAHandEditedFileInPlace) {
    TempFolder dir;
    dir.Write("config.ini",
              "; my timer\r\n[main]\r\nfcolor = 1\r\nTarvik=9\r\n\r\n[window]\r\nx=1\r\n");
    Settings s = tarvik::DesignSettings();
    s.Tarvik = 60;
    tarvik::SaveSettings(dir / "config.ini", s);
    // The line ends are spelled as \r\n and not as the system's, because the file's own are
    // expected on every system.
    EXPECT_EQ(Slurp(dir / "config.ini"),
              "; my timer\r\n[main]\r\nfcolor=16777215\r\nTarvik=60\r\n" +
                  SavedKeys(s, "\r\n", {"FColor", "Tarvik"}) + "\r\n[window]\r\nx=1\r\n" +
                  OtherSections(s, "\r\n"));
}

// [stage]: the room's options, read from a section of their own as any other.
struct StageCase {
    const char* name;
    std::string section; // the [stage] lines
    // Missing or malformed entries give 0, 49151, 0 and 255. A negative threshold counts as
    // malformed here, whereas a negative duration in [main] wraps.
    std::uint32_t WarnAt, WarnColor, UrgentAt, UrgentColor;
    bool Overtime, Flash;
    // Without the spaces around it, at most 64 characters long, and empty when the bytes are not
    // UTF-8.
    std::string Title;
    bool ShowEnd;
};

class StageSectionTest : public testing::TestWithParam<StageCase> {};

TEST_P(StageSectionTest, IsReadWithItsDefaultsForWhatIsMissingOrMalformed) {
    TempFolder dir;
    dir.Write("config.ini", "[main]\nTarvik=600\n[stage]\n" + GetParam().section);
    const Settings s = tarvik::ResolveStartup(dir / "config.ini", std::nullopt);
    const StageCase& e = GetParam();
    EXPECT_EQ(s.Tarvik, 600u) << "[main] is read as before";
    EXPECT_EQ(s.WarnAt, e.WarnAt);
    EXPECT_EQ(s.WarnColor, e.WarnColor);
    EXPECT_EQ(s.UrgentAt, e.UrgentAt);
    EXPECT_EQ(s.UrgentColor, e.UrgentColor);
    EXPECT_EQ(s.Overtime, e.Overtime);
    EXPECT_EQ(s.Flash, e.Flash);
    EXPECT_EQ(s.Title, e.Title);
    EXPECT_EQ(s.ShowEnd, e.ShowEnd);
}

// Tells a cut by characters from one by bytes: 64 bytes would end after the 60 letters and four
// bytes, inside the second Chinese character.
const std::string k64 = std::string(60, 'a') + "期中考试"; // 64 characters, 72 bytes

// A number has to be well formed as a whole: UrgentAt=1e3 gives the default 0, not 1. Colours take
// the $ form too, so $FF00 is 0xFF00.
INSTANTIATE_TEST_SUITE_P(
    Table, StageSectionTest,
    testing::Values(
        StageCase{"missing_keys_are_off", "", 0, 49151, 0, 255, false, false, "", false},
        StageCase{"every_key",
                  "WarnAt=300\nWarnColor=$FF00\nUrgentAt=60\nUrgentColor=0\nOvertime=1\n"
                  "Flash=1\nTitle=期中考试 · 数学\nShowEnd=1\n",
                  300, 0xFF00, 60, 0, true, true, "期中考试 · 数学", true},
        StageCase{"names_in_any_case_and_spaces_around", "warnat = 5\n  TITLE =  第二场  \n", 5,
                  49151, 0, 255, false, false, "第二场", false},
        StageCase{"malformed_numbers_take_the_defaults",
                  "WarnAt=five\nWarnColor=\nUrgentAt=1e3\nOvertime=yes\n", 0, 49151, 0, 255, false,
                  false, "", false},
        StageCase{"a_negative_threshold_is_malformed", "WarnAt=-1\nUrgentAt=-60\n", 0, 49151, 0,
                  255, false, false, "", false},
        StageCase{"a_long_title_is_cut_at_64_characters", "Title=" + k64 + "数学\n", 0, 49151, 0,
                  255, false, false, k64, false},
        StageCase{"a_title_that_is_not_utf8_is_none", "Title=\xd5\xe2\xca\xc7\n", 0, 49151, 0, 255,
                  false, false, "", false}),
    CaseName);

TEST(StageSection, AFileWithoutItLeavesTheRoomsOptionsOff) {
    TempFolder dir;
    dir.Write("config.ini", "[main]\nTarvik=600\n");
    Settings expected = tarvik::DesignSettings();
    expected.Tarvik = 600;
    // The design has the sound on, but a file without the key turns it off. This and the duration
    // are the only differences allowed, as the whole Settings are compared.
    expected.EnableSound = false;
    EXPECT_EQ(tarvik::ResolveStartup(dir / "config.ini", std::nullopt), expected);
}

// A negative number or a monitor's name gives 0, the same as a missing key.
TEST(StageSection, TheAudiencesMonitorIsANumberFromOne) {
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"Audience=2", 2}, {"Audience=-1", 0}, {"Audience=HDMI-1", 0}, {"", 0}};
    for (const auto& [line, audience] : cases) {
        TempFolder dir;
        dir.Write("config.ini", std::string("[stage]\n") + line + "\n");
        EXPECT_EQ(tarvik::ResolveStartup(dir / "config.ini", std::nullopt).Audience, audience)
            << line;
    }
}

TEST(StageSection, RoundTripsThroughASaveAfterMain) {
    TempFolder dir;
    Settings s = tarvik::DesignSettings();
    s.Tarvik = 2700;
    s.WarnAt = 300;
    s.UrgentAt = 60;
    s.UrgentColor = 0x0000C0;
    s.Overtime = s.Flash = s.ShowEnd = true;
    // Holds the characters that have a meaning in the file, = ; [ and ], to check that a value is
    // read to the end of its line and not parted again.
    s.Title = "期中考试 · 数学 = 90' ; [A]";
    s.Audience = 2;
    tarvik::SaveSettings(dir / "config.ini", s);
    EXPECT_EQ(Slurp(dir / "config.ini"), SavedFile(s, kSystemNewline));
    EXPECT_EQ(tarvik::ResolveStartup(dir / "config.ini", std::nullopt), s);
}

} // namespace
