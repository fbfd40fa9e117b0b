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
                  false, false, "", false},
        StageCase{"a_tab_in_a_title_is_a_space", "Title=第二场\t数学\n", 0, 49151, 0, 255, false,
                  false, "第二场 数学", false},
        StageCase{"a_c1_control_in_a_title_is_a_space", "Title=第二场\xC2\x85数学\n", 0, 49151, 0,
                  255, false, false, "第二场 数学", false}),
    CaseName);

// Core's rule for a text key, the same for a title read from the file and one given to a save.
struct TextCase {
    const char* name;
    std::string given;
    std::string kept;
};

class TitleOfTest : public testing::TestWithParam<TextCase> {};

TEST_P(TitleOfTest, KeepsWhatASaveWritesAndAReadGivesBack) {
    EXPECT_EQ(tarvik::TitleOf(GetParam().given), GetParam().kept);
}

const std::string kGrin = "\xF0\x9F\x98\x80"; // U+1F600, four bytes, two UTF-16 units

std::string Times(std::size_t n, std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += text;
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Table, TitleOfTest,
    testing::Values(
        TextCase{"a_line_feed_is_a_space", "Line one\n[main]\nTarvik=1",
                 "Line one [main] Tarvik=1"},
        TextCase{"a_carriage_return_is_a_space", "第二场\r数学", "第二场 数学"},
        TextCase{"cr_lf_is_two_spaces", "第二场\r\n数学", "第二场  数学"},
        TextCase{"a_nul_is_a_space", std::string("第二场") + '\0' + "数学", "第二场 数学"},
        TextCase{"a_vertical_tab_is_a_space", "第二场\v数学", "第二场 数学"},
        TextCase{"del_is_a_space", "第二场\x7F数学", "第二场 数学"},
        TextCase{"the_first_c1_control_is_a_space", "第二场\xC2\x80数学", "第二场 数学"},
        TextCase{"the_last_c1_control_is_a_space", "第二场\xC2\x9F数学", "第二场 数学"},
        TextCase{"a_line_separator_is_a_space", "第二场\xE2\x80\xA8数学", "第二场 数学"},
        TextCase{"a_paragraph_separator_is_a_space", "第二场\xE2\x80\xA9数学", "第二场 数学"},
        TextCase{"a_no_break_space_is_text", "第二场\xC2\xA0数学", "第二场\xC2\xA0数学"},
        TextCase{"an_ideographic_space_is_text", "\xE3\x80\x80第二场", "\xE3\x80\x80第二场"},
        TextCase{"spaces_at_the_ends_are_trimmed", "  第二场 ", "第二场"},
        TextCase{"a_break_at_the_end_is_trimmed", "第二场\r\n", "第二场"},
        TextCase{"breaks_alone_are_no_title", "\n\n", ""},
        TextCase{"quotes_are_kept", "\"AI\" vs \"ML\"", "\"AI\" vs \"ML\""},
        TextCase{"64_emoji_are_kept", Times(64, kGrin), Times(64, kGrin)},
        TextCase{"65_emoji_are_cut_at_64", Times(65, kGrin), Times(64, kGrin)},
        TextCase{"an_emoji_across_the_cut_is_cut_whole", std::string(63, 'a') + kGrin + kGrin,
                 std::string(63, 'a') + kGrin},
        TextCase{"spaces_at_the_start_take_no_room", "  " + std::string(64, 'a'),
                 std::string(64, 'a')},
        TextCase{"a_space_left_at_the_cut_is_trimmed", std::string(63, 'a') + " b",
                 std::string(63, 'a')}),
    CaseName);

// What the dialog's field applies as it is edited: nothing trimmed, the length in characters
// kept.
TEST(PlainText, ReplacesEachControlWithASpaceAndTrimsNothing) {
    const std::pair<std::string, std::string> cases[] = {
        {" 第二场\n", " 第二场 "},
        {"a\r\n\tb", "a   b"},
        {"\xC2\x85\xE2\x80\xA8", "  "},
        {"", ""},
    };
    for (const auto& [given, plain] : cases)
        EXPECT_EQ(tarvik::PlainText(given), plain) << given;
}

TEST(CutToCharacters, CutsAtTheTitlesLengthInCharactersNeverInsideOne) {
    const std::pair<std::string, std::string> cases[] = {
        {std::string(64, 'a'), std::string(64, 'a')},
        {std::string(65, 'a'), std::string(64, 'a')},
        {std::string(63, 'a') + kGrin + "b", std::string(63, 'a') + kGrin},
        {Times(70, "期"), Times(64, "期")},
        {" 第二场 ", " 第二场 "},
        {"", ""},
    };
    for (const auto& [given, cut] : cases)
        EXPECT_EQ(tarvik::CutToCharacters(given, tarvik::kTitleLength), cut) << given;
}

// A title given to a save is written as TitleOf keeps it, in one line that both readers give
// back exactly: the file's other keys and sections are the table's, and no more.
struct TitleSaveCase {
    const char* name;
    std::string given;
    std::string kept;
    std::string written; // after "Title="
};

class TitleSaveTest : public testing::TestWithParam<TitleSaveCase> {};

TEST_P(TitleSaveTest, WritesOneLineThatReadsBackAsTheTitleKept) {
    TempFolder dir;
    Settings s = tarvik::DesignSettings();
    s.Tarvik = 600;
    s.Title = GetParam().given;
    tarvik::SaveSettings(dir / "config.ini", s);
    const std::string file = Slurp(dir / "config.ini");
    const std::string line = "Title=" + GetParam().written + std::string(kSystemNewline);
    EXPECT_NE(file.find(std::string(kSystemNewline) + line), std::string::npos) << file;
    s.Title = GetParam().kept;
    EXPECT_EQ(file, SavedFile(s, kSystemNewline));
    EXPECT_EQ(tarvik::ResolveStartup(dir / "config.ini", std::nullopt), s);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TitleSaveTest,
    testing::Values(TitleSaveCase{"line_breaks_add_no_lines", "Line one\n[main]\nTarvik=1",
                                  "Line one [main] Tarvik=1", "Line one [main] Tarvik=1"},
                    TitleSaveCase{"a_tab_is_a_space", "AI\tML", "AI ML", "AI ML"},
                    TitleSaveCase{"double_quotes_at_both_ends", "\"AI\" vs \"ML\"",
                                  "\"AI\" vs \"ML\"", "\"\"AI\" vs \"ML\"\""},
                    TitleSaveCase{"single_quotes_at_both_ends", "'AI'", "'AI'", "\"'AI'\""},
                    TitleSaveCase{"a_lone_quote", "\"", "\"", "\""},
                    TitleSaveCase{"quotes_inside", "期中 \"AI\" 考试", "期中 \"AI\" 考试",
                                  "期中 \"AI\" 考试"},
                    TitleSaveCase{"unmatched_quotes_at_the_ends", "\"AI'", "\"AI'", "\"AI'"},
                    TitleSaveCase{"spaces_at_the_ends", "  第二场 ", "第二场", "第二场"},
                    TitleSaveCase{"65_emoji", Times(65, kGrin), Times(64, kGrin), Times(64, kGrin)},
                    TitleSaveCase{"an_emoji_across_the_cut", std::string(63, 'a') + kGrin + kGrin,
                                  std::string(63, 'a') + kGrin, std::string(63, 'a') + kGrin}),
    CaseName);

// A section beyond the design's is written only when one of its keys is not what a missing key
// reads as, or when the file has it already: with the options off a save writes the design's
// file, [main] alone.
struct SectionCase {
    const char* name;
    std::string before; // config.ini before the save; "" for none
    void (*change)(Settings&);
    std::string (*after)(const Settings& saved, std::string_view newline);
};

class SaveSectionsTest : public testing::TestWithParam<SectionCase> {};

TEST_P(SaveSectionsTest, WritesASectionOnlyWhenItIsNeededOrThere) {
    TempFolder dir;
    if (!GetParam().before.empty())
        dir.Write("config.ini", GetParam().before);
    Settings s = tarvik::DesignSettings();
    s.Tarvik = 30;
    GetParam().change(s);
    tarvik::SaveSettings(dir / "config.ini", s);
    // A new file has the system's line breaks; a file's own are kept (LF here).
    const std::string_view newline = GetParam().before.empty() ? kSystemNewline : "\n";
    EXPECT_EQ(Slurp(dir / "config.ini"), GetParam().after(s, newline));
    s.Title = tarvik::TitleOf(s.Title);
    if (s.Tarvik == 0)
        s.Tarvik = tarvik::kFallbackDuration; // as a start reads any zero duration
    EXPECT_EQ(tarvik::ResolveStartup(dir / "config.ini", std::nullopt), s) << "reads back";
}

std::string MainAlone(const Settings& s, std::string_view nl) {
    return "[main]" + std::string(nl) + SavedKeys(s, nl);
}

std::string MainAndStage(const Settings& s, std::string_view nl) {
    return MainAlone(s, nl) + std::string(nl) + "[stage]" + std::string(nl) +
           SavedKeys(s, nl, {}, tarvik::kStageSection);
}

const std::string kThirty = "[main]\nTarvik=30\n";

INSTANTIATE_TEST_SUITE_P(
    Table, SaveSectionsTest,
    testing::Values(
        SectionCase{"a_new_file_with_the_options_off_is_main_alone", "", [](Settings&) {},
                    MainAlone},
        SectionCase{"options_off_write_main_alone", kThirty, [](Settings&) {}, MainAlone},
        SectionCase{"main_at_its_read_defaults_is_written_all_the_same", "",
                    [](Settings& s) {
                        s.Tarvik = 0;
                        s.EnableSound = false;
                    },
                    MainAlone},
        SectionCase{"a_threshold_writes_the_section", kThirty, [](Settings& s) { s.WarnAt = 300; },
                    MainAndStage},
        SectionCase{"a_colour_writes_the_section", kThirty,
                    [](Settings& s) { s.UrgentColor = 0xC0; }, MainAndStage},
        SectionCase{"a_title_writes_the_section", "", [](Settings& s) { s.Title = "第二场"; },
                    MainAndStage},
        SectionCase{"an_exam_option_writes_its_section", kThirty,
                    [](Settings& s) { s.Announce = "300"; },
                    [](const Settings& s, std::string_view nl) {
                        return MainAlone(s, nl) + std::string(nl) + "[exam]" + std::string(nl) +
                               SavedKeys(s, nl, {}, tarvik::kExamSection);
                    }},
        SectionCase{"a_title_of_breaks_alone_writes_none", kThirty,
                    [](Settings& s) { s.Title = "\r\n"; }, MainAlone},
        SectionCase{"the_files_section_is_kept_and_updated", kThirty + "[stage]\n",
                    [](Settings&) {},
                    [](const Settings& s, std::string_view nl) {
                        return kThirty + SavedKeys(s, nl, {"Tarvik"}) + "[stage]\n" +
                               SavedKeys(s, nl, {}, tarvik::kStageSection);
                    }},
        SectionCase{"the_files_section_in_another_case", "[Stage]\nFlash=1\n", [](Settings&) {},
                    [](const Settings& s, std::string_view nl) {
                        return "[Stage]\nFlash=0\n" +
                               SavedKeys(s, nl, {"Flash"}, tarvik::kStageSection) + "\n" +
                               MainAlone(s, nl);
                    }},
        SectionCase{"another_section_is_no_reason", "[window]\nx=1\n", [](Settings&) {},
                    [](const Settings& s, std::string_view nl) {
                        return "[window]\nx=1\n\n" + MainAlone(s, nl);
                    }}),
    CaseName);

// [exam]: the exam board's keys; a list or a time that its reading refuses is the empty text,
// its default, and the rest of the file is read as ever.
struct ExamCase {
    const char* name;
    std::string section; // the [exam] lines
    bool Exam;
    std::string Subject;
    std::uint32_t Reading;
    std::string Extra, Announce, StartAt;
};

class ExamSectionTest : public testing::TestWithParam<ExamCase> {};

TEST_P(ExamSectionTest, IsReadWithItsDefaultsForWhatIsMissingOrMalformed) {
    TempFolder dir;
    dir.Write("config.ini",
              "[main]\nTarvik=600\n[exam]\n" + GetParam().section + "[stage]\nWarnAt=60\n");
    const Settings s = tarvik::ResolveStartup(dir / "config.ini", std::nullopt);
    const ExamCase& e = GetParam();
    EXPECT_EQ(s.Tarvik, 600u) << "[main] is read as before";
    EXPECT_EQ(s.WarnAt, 60u) << "[stage] is read as before";
    EXPECT_EQ(s.Exam, e.Exam);
    EXPECT_EQ(s.Subject, e.Subject);
    EXPECT_EQ(s.Reading, e.Reading);
    EXPECT_EQ(s.Extra, e.Extra);
    EXPECT_EQ(s.Announce, e.Announce);
    EXPECT_EQ(s.StartAt, e.StartAt);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExamSectionTest,
    testing::Values(
        ExamCase{"missing_keys_are_off", "", false, "", 0, "", "", ""},
        ExamCase{"every_key",
                 "Exam=1\nSubject=数学\nRoom=第3考场\nReading=300\nExtra=25,50\n"
                 "Announce=1800,900,300\nStartAt=09:00\n",
                 true, "数学", 300, "25,50", "1800,900,300", "09:00"},
        ExamCase{"a_list_with_an_empty_part_is_none", "Extra=25,,50\nAnnounce=900,,300\n", false,
                 "", 0, "", "", ""},
        ExamCase{"five_percents_are_none", "Extra=1,2,3,4,5\n", false, "", 0, "", "", ""},
        ExamCase{"a_percent_out_of_range_is_none", "Extra=201\nAnnounce=0\n", false, "", 0, "", "",
                 ""},
        ExamCase{"hour_24_is_no_set_start", "StartAt=24:00\n", false, "", 0, "", "", ""},
        ExamCase{"minute_60_is_no_set_start", "StartAt=12:60\n", false, "", 0, "", "", ""},
        ExamCase{"a_one_digit_hour_is_kept", "StartAt=9:00\n", false, "", 0, "", "", "9:00"},
        ExamCase{"spaces_around_values_are_read", "Extra = 25, 50 \nStartAt = 09:00 \n", false, "",
                 0, "25, 50", "", "09:00"},
        ExamCase{"a_reading_past_a_day_is_none", "Reading=86401\n", false, "", 0, "", "", ""},
        ExamCase{"a_word_is_none", "Exam=yes\nReading=abc\nExtra=abc\n", false, "", 0, "", "", ""}),
    CaseName);

TEST(ExamSection, AMalformedListIsSavedAsItsDefaultAndAddsNoSection) {
    TempFolder dir;
    Settings s = tarvik::DesignSettings();
    s.Tarvik = 30;
    s.Extra = "25,,50";
    tarvik::SaveSettings(dir / "config.ini", s);
    s.Extra.clear();
    EXPECT_EQ(Slurp(dir / "config.ini"), SavedFile(s, kSystemNewline));
    EXPECT_EQ(Slurp(dir / "config.ini").find("[exam]"), std::string::npos);
}

TEST(ExamSection, RoundTripsThroughASave) {
    TempFolder dir;
    Settings s = tarvik::DesignSettings();
    s.Tarvik = 5400;
    s.Exam = true;
    s.Subject = "数学";
    s.Room = "第3考场, A \"楼\"";
    s.Reading = 600;
    s.Extra = "25,50";
    s.Announce = "1800,900,300";
    s.StartAt = "08:30";
    tarvik::SaveSettings(dir / "config.ini", s);
    EXPECT_EQ(Slurp(dir / "config.ini"), SavedFile(s, kSystemNewline));
    EXPECT_NE(Slurp(dir / "config.ini").find("[exam]"), std::string::npos);
    EXPECT_EQ(tarvik::ResolveStartup(dir / "config.ini", std::nullopt), s);
}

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
