// Decoding a file piece by piece gives what decoding the whole file gives.

#include <gtest/gtest.h>

#include "CaseName.h"
#include "ini/ProfileEncoding.h"

namespace {

// Writes the byte order mark, then each unit low byte first, whatever the byte order of the
// machine.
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
    for (std::size_t piece = 1; piece <= 7; ++piece) {
        // A new decoder for each piece size, since it carries state from one piece to the next.
        tarvik::ProfileDecoder decoder;
        std::string text;
        for (std::size_t at = 0; at < GetParam().bytes.size(); at += piece)
            text += decoder.Decode(std::string_view(GetParam().bytes).substr(at, piece));
        // Finish has to come last: input may end inside a character, as with the odd byte of the
        // UTF-16 row.
        text += decoder.Finish();
        EXPECT_EQ(text, whole) << "pieces of " << piece;
    }
}

// The UTF-16 row holds a surrogate pair, a lone surrogate and a stray last byte. The big-endian
// row gives its length of 10 because its zero bytes would otherwise end the string.
INSTANTIATE_TEST_SUITE_P(
    Table, ProfileDecoderTest,
    testing::Values(DecodeCase{"plain", "[main]\nTarvik=600\n"}, DecodeCase{"two_bytes", "ab"},
                    DecodeCase{"empty", ""},
                    DecodeCase{"utf8_bom", "\xEF\xBB\xBF[main]\r\nTarvik=1\r\n"},
                    DecodeCase{"utf16_pair_and_odd_byte",
                               Utf16LE(u"[main]\r\n;\U0001F600\xD83D\r\nTarvik=5") + "z"},
                    DecodeCase{"utf16be", std::string("\xFE\xFF\0[\0m\0]\0\n", 10)}),
    CaseName);

} // namespace
