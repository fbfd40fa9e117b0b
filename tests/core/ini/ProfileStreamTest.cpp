// Decoding and walking a file piece by piece gives what the whole file gives, in bounded memory.

#include <gtest/gtest.h>

#include "CaseName.h"
#include "ini/ProfileEncoding.h"
#include "ini/ProfileText.h"

namespace {

// Shifting and masking fix the order at low byte first on every machine. The mark in front tells
// the decoder which encoding follows.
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
    // Pieces of one byte cut through every mark, surrogate pair and line break; the longer ones
    // move the cuts to other places.
    for (std::size_t piece = 1; piece <= 7; ++piece) {
        tarvik::ProfileDecoder decoder;
        std::string text;
        // The last piece may be shorter, as substr stops at the end of the text. For the empty row
        // the loop never runs and only Finish is called.
        for (std::size_t at = 0; at < GetParam().bytes.size(); at += piece)
            text += decoder.Decode(std::string_view(GetParam().bytes).substr(at, piece));
        text += decoder.Finish();
        EXPECT_EQ(text, whole) << "pieces of " << piece;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ProfileDecoderTest,
    testing::Values(DecodeCase{"plain", "[main]\nTarvik=600\n"}, DecodeCase{"two_bytes", "ab"},
                    DecodeCase{"empty", ""},
                    DecodeCase{"utf8_bom", "\xEF\xBB\xBF[main]\r\nTarvik=1\r\n"},
                    DecodeCase{"utf16_pair_and_odd_byte",
                               Utf16LE(u"[main]\r\n;\U0001F600\xD83D\r\nTarvik=5") + "z"},
                    DecodeCase{"utf16be", std::string("\xFE\xFF\0[\0m\0]\0\n", 10)}),
    CaseName);

// The lines a walk hands on, as "text|begin|end" with the line break's length after the text.
std::vector<std::string> Walked(const std::vector<std::string_view>& pieces) {
    // One walker takes all the pieces, so the offsets it reports count from the start of the file
    // and not of the piece.
    tarvik::ProfileLines walker;
    std::vector<std::string> lines;
    auto take = [&](const tarvik::ProfileLine& l) {
        lines.push_back(std::string(l.name) + "|" + std::to_string(l.begin) + "|" +
                        std::to_string(l.end - l.contentEnd));
        return true;
    };
    for (std::string_view piece : pieces)
        walker.Feed(piece, take);
    // Hands on a last line that has no break, such as "d" with a break length of 0.
    walker.Finish(take);
    return lines;
}

TEST(ProfileLines, ALineBreakSplitBetweenPiecesIsOneBreak) {
    // The CR that ends the first piece joins the LF that opens the second: "a" has a break of 2
    // and "b" starts at 3. The CR after "b" is followed by another CR, so it stands alone and an
    // empty line starts at 5.
    EXPECT_EQ(Walked({"a\r", "\nb\r", "\r", "c\n", "d"}),
              (std::vector<std::string>{"a|0|2", "b|3|1", "|5|1", "c|6|1", "d|8|0"}));
    EXPECT_EQ(Walked({"a\r\nb\r\rc\nd"}), Walked({"a\r", "\nb\r", "\r", "c\n", "d"}));
}

TEST(ProfileLines, AnOverlongLineIsPassedOverAsBlank) {
    // One byte over the limit, the shortest line that is too long.
    const std::string overlong(tarvik::kMaxLineBytes + 1, 'x');
    // The long line arrives with empty text but keeps its place and its break. Its bytes still
    // count: "next" starts at 6 + the long line's size + 1 for its line break.
    EXPECT_EQ(Walked({"short\n", overlong, "\nnext\n"}),
              (std::vector<std::string>{"short|0|1", "|6|1",
                                        "next|" + std::to_string(overlong.size() + 7) + "|1"}));
}

} // namespace
