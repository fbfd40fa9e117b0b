// Reading a file piece by piece gives what reading it whole gives, in bounded memory.

#include <gtest/gtest.h>

#include "CaseName.h"
#include "IniFile.h"
#include "ProfileEncoding.h"
#include "ProfileText.h"
#include "TempFolder.h"

namespace {

// Writes the byte order mark, then each unit low byte first. The units are copied as they are, so
// a lone surrogate can be put into a test file.
std::string Utf16LE(std::u16string_view text) {
    std::string out = "\xFF\xFE";
    for (char16_t c : text) {
        out += static_cast<char>(c & 0xFF);
        out += static_cast<char>(c >> 8);
    }
    return out;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
};

class ProfileDecoderTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(ProfileDecoderTest, AnySplitGivesTheWholeFilesText) {
    const std::string whole = tarvik::DecodeProfile(GetParam().bytes).text;
    // Pieces of one byte cut through everything longer than a byte: the mark at the start, a
    // UTF-16 unit, a surrogate pair. The decoder has to hold back an unfinished part until the
    // next piece, and Finish gives out what is still held at the end.
    for (std::size_t piece = 1; piece <= 7; ++piece) {
        tarvik::ProfileDecoder decoder;
        std::string text;
        for (std::size_t at = 0; at < GetParam().bytes.size(); at += piece)
            text += decoder.Decode(std::string_view(GetParam().bytes).substr(at, piece));
        text += decoder.Finish();
        EXPECT_EQ(text, whole) << "pieces of " << piece;
    }
}

// The big-endian text holds zero bytes, so its length of 10 is given; without it the string would
// end at the first zero.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileDecoderTest,
    testing::Values(DecodeCase{"plain", "[main]\nTarvik=600\n"}, DecodeCase{"two_bytes", "ab"},
                    DecodeCase{"empty", ""},
                    DecodeCase{"utf8_bom", "\xEF\xBB\xBF[main]\r\nTarvik=1\r\n"},
                    DecodeCase{"utf16_pair_and_odd_byte",
                               Utf16LE(u"[main]\r\n;\U0001F600\xD83D\r\nTarvik=5") + "z"},
                    DecodeCase{"utf16be", std::string("\xFE\xFF\0[\0m\0]\0\n", 10)}),
    CaseName);

TEST(LineSplitter, ALineBreakSplitBetweenPiecesIsOneBreak) {
    tarvik::LineSplitter splitter(100);
    std::vector<std::string> lines;
    auto take = [&](std::string_view l) {
        lines.emplace_back(l);
        return true;
    };
    // The "\r" and "\n" around the first cut are one break, but "\r" followed by "\r" is two,
    // which gives the blank line after "b". "d" has no break and comes out only with Finish.
    for (std::string_view piece : {"a\r", "\nb\r", "\r", "c\n", "d"})
        splitter.Feed(piece, take);
    splitter.Finish(take);
    EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "", "c", "d"}));
}

TEST(LineSplitter, AnOverlongLineIsPassedOverAsBlank) {
    tarvik::LineSplitter splitter(8);
    std::vector<std::string> lines;
    // The middle line has 13 characters against a limit of 8. It still counts as a line, and the
    // one after it comes through whole.
    splitter.Feed("short\n0123456789abc\nnext\n", [&](std::string_view l) {
        lines.emplace_back(l);
        return true;
    });
    EXPECT_EQ(lines, (std::vector<std::string>{"short", "", "next"}));
}

TEST(IniFile, ReadsPastAnEnormousLineAndAcrossManyPieces) {
    TempFolder dir;
    std::string big = "[main]\n" + std::string(10'000'000, 'x') + "\n";
    for (int i = 0; i < 50'000; ++i)
        big += "; a comment line to read past\n";
    big += "Tarvik=600\n";
    const tarvik::IniFile ini(dir.Write("config.ini", big));
    EXPECT_EQ(ini.ReadInteger("main", "Tarvik", 0), 600);
    // This key is not in the file, so the search runs through to the end before it gives the
    // default.
    EXPECT_EQ(ini.ReadInteger("main", "FColor", 7), 7);
}

TEST(IniFile, AnEnormousValueIsPassedOverNotCut) {
    TempFolder dir;
    const tarvik::IniFile ini(
        dir.Write("config.ini", "[main]\nTarvik=" + std::string(100'000, '1') + "\nFColor=5\n"));
    // A value cut to the limit would look like a valid number, so the whole line is dropped and
    // the default returned. The key on the next line is still found.
    EXPECT_EQ(ini.ReadString("main", "Tarvik", "none"), "none");
    EXPECT_EQ(ini.ReadInteger("main", "FColor", 0), 5);
}

} // namespace
