#include <gtest/gtest.h>

#include "CaseName.h"

#include "ini/ProfileText.h"

namespace {

using tarvik::FindProfileValue;
using tarvik::SetProfileValue;

struct ReadCase {
    const char* name;
    std::string text;
    // No value and an empty value are different results: "Tarvik=" gives an empty string, while a
    // bare "Tarvik" gives none.
    std::optional<std::string> value; // of key "Tarvik" in section "main"
};

class FindProfileValueTest : public testing::TestWithParam<ReadCase> {};

TEST_P(FindProfileValueTest, ReadsAsThePrivateProfileServicesDo) {
    EXPECT_EQ(FindProfileValue(GetParam().text, "main", "Tarvik"), GetParam().value);
}

// Longer than the 2047 characters a value may have, so that the cut shows.
const std::string kLong(5000, '7');

// The first match settles the search: a bare "Tarvik" ends it even if "Tarvik=700" follows, and a
// second [main] is not looked into. A section name runs to the last bracket, so "[main]]" names
// "main]". Blanks are trimmed before one matching pair of quotes is dropped, which keeps the
// blanks inside the quotes. The cut counts characters, not bytes: 2046 digits and one Chinese
// character make 2047 characters but 2049 bytes in UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Table, FindProfileValueTest,
    testing::Values(
        ReadCase{"plain", "[main]\nTarvik=600\n", "600"},
        ReadCase{"names_ignore_case", "[MAIN]\ntarVIK=600\n", "600"},
        ReadCase{"blanks_around_everything", "  [ main ]  \n\t Tarvik \t=\t 600 \t\n", "600"},
        ReadCase{"vertical_tab_around_a_key", "[main]\n\vTarvik=600\v\n", "600"},
        ReadCase{"vertical_tab_and_form_feed_around_everything",
                 "\v\f[\f main\v]\f\n\f\vTarvik\v\f=\f\v600\v\f\n", "600"},
        ReadCase{"no_break_space_before_a_key_is_part_of_its_name", "[main]\n\xC2\xA0Tarvik=600\n",
                 std::nullopt},
        ReadCase{"no_break_space_after_a_value_is_kept", "[main]\nTarvik=600\xC2\xA0\n",
                 "600\xC2\xA0"},
        ReadCase{"ctrl_z_after_the_last_value", "[main]\nTarvik=600\x1A", "600"},
        ReadCase{"crlf", "[main]\r\nTarvik=600\r\n", "600"},
        ReadCase{"lone_cr", "[main]\rTarvik=600\r", "600"},
        ReadCase{"no_final_newline", "[main]\nTarvik=600", "600"},
        ReadCase{"double_quotes", "[main]\nTarvik=\" 600 \"\n", " 600 "},
        ReadCase{"single_quotes", "[main]\nTarvik='600'\n", "600"},
        ReadCase{"unmatched_quotes", "[main]\nTarvik=\"600'\n", "\"600'"},
        ReadCase{"lone_quote", "[main]\nTarvik=\"\n", "\""},
        ReadCase{"semicolon_comment", "[main]\n;Tarvik=1\nTarvik=600\n", "600"},
        ReadCase{"hash_is_not_a_comment", "[main]\n#Tarvik=1\nTarvik=600\n", "600"},
        ReadCase{"nothing_after_value_is_a_comment", "[main]\nTarvik=600 ; ten minutes\n",
                 "600 ; ten minutes"},
        ReadCase{"first_key_counts", "[main]\nTarvik=600\nTarvik=700\n", "600"},
        ReadCase{"first_section_counts", "[main]\nFColor=1\n[main]\nTarvik=700\n", std::nullopt},
        ReadCase{"other_section", "[other]\nTarvik=600\n", std::nullopt},
        ReadCase{"before_any_section", "Tarvik=600\n[main]\n", std::nullopt},
        ReadCase{"section_to_last_bracket", "[main]]\nTarvik=600\n", std::nullopt},
        ReadCase{"section_with_text_after", "[main] extra\nTarvik=600\n", "600"},
        ReadCase{"unclosed_section_is_no_section", "[main]\n[other\nTarvik=600\n", "600"},
        ReadCase{"key_without_equals", "[main]\nTarvik\nTarvik=700\n", std::nullopt},
        ReadCase{"empty_value", "[main]\nTarvik=\n", ""},
        ReadCase{"equals_in_value", "[main]\nTarvik=a=b\n", "a=b"},
        ReadCase{"nul_ends_line",
                 std::string("[main]\nTarvik=6\0"
                             "00\n",
                             15),
                 "6"},
        ReadCase{"nul_in_section_line", std::string("[main]\0x\nTarvik=600\n", 20), "600"},
        ReadCase{"value_cut_to_2047", "[main]\nTarvik=" + kLong + "\n", std::string(2047, '7')},
        ReadCase{"cut_counts_characters", "[main]\nTarvik=" + std::string(2046, '1') + "时间\n",
                 std::string(2046, '1') + "时"},
        ReadCase{"binary_garbage", std::string("\xff\xfe\x00\x01[main\x80]\n\x01=\x02\n", 14),
                 std::nullopt},
        ReadCase{"empty_text", "", std::nullopt}),
    CaseName);

struct WriteCase {
    const char* name;
    std::string before;
    std::string after; // with Tarvik set to 30 in section main
};

class SetProfileValueTest : public testing::TestWithParam<WriteCase> {};

TEST_P(SetProfileValueTest, ChangesOnlyTheKeysLine) {
    // The line break passed here is only a fallback for texts that have none of their own, as the
    // rows with CRLF show.
    EXPECT_EQ(SetProfileValue(GetParam().before, "main", "Tarvik", "30", "\n"), GetParam().after);
}

// A changed line keeps the file's spelling of the key and its line break but loses its blanks: "
// tarvik = 600 " becomes "tarvik=30". A new key goes after the section's last entry, before any
// blank lines, and a new section is set off by a blank line unless the text was empty. In the lone
// CR row, "Tarvik=30" ended by CR alone would merge with the LF of the blank line after it and
// swallow that line, so CRLF is written.
INSTANTIATE_TEST_SUITE_P(
    Table, SetProfileValueTest,
    testing::Values(
        WriteCase{"new_file", "", "[main]\nTarvik=30\n"},
        WriteCase{
            "in_place_keeps_everything_else",
            "; mine\r\n[Other]\r\nTarvik=1\r\n\r\n[main]\r\nFColor=5\r\n  tarvik = 600 "
            "\r\nEnd=1\r\n",
            "; mine\r\n[Other]\r\nTarvik=1\r\n\r\n[main]\r\nFColor=5\r\ntarvik=30\r\nEnd=1\r\n"},
        WriteCase{"in_place_between_vertical_tabs", "[\vmain\f]\n\vTarvik=1\f\n",
                  "[\vmain\f]\nTarvik=30\n"},
        WriteCase{"first_of_repeated_key", "[main]\nTarvik=1\nTarvik=2\n",
                  "[main]\nTarvik=30\nTarvik=2\n"},
        WriteCase{"key_without_equals", "[main]\nTarvik\n", "[main]\nTarvik=30\n"},
        WriteCase{"added_after_last_entry", "[main]\nFColor=5\n\n[other]\nx=1\n",
                  "[main]\nFColor=5\nTarvik=30\n\n[other]\nx=1\n"},
        WriteCase{"added_to_empty_section", "[main]\n[other]\n", "[main]\nTarvik=30\n[other]\n"},
        WriteCase{"added_uses_files_line_break", "[main]\r\nFColor=5\r\n",
                  "[main]\r\nFColor=5\r\nTarvik=30\r\n"},
        WriteCase{"added_with_lone_cr_before_a_blank_lf_line", "[main]\rA=1\n\n[x]\r",
                  "[main]\rA=1\nTarvik=30\r\n\n[x]\r"},
        WriteCase{"added_after_unterminated_last_line", "[main]\nFColor=5",
                  "[main]\nFColor=5\nTarvik=30\n"},
        WriteCase{"section_added_at_end", "[other]\nx=1\n", "[other]\nx=1\n\n[main]\nTarvik=30\n"},
        WriteCase{"section_added_after_unterminated_line", "[other]\nx=1",
                  "[other]\nx=1\n\n[main]\nTarvik=30\n"},
        WriteCase{"only_first_section_is_updated", "[main]\nA=1\n[main]\nTarvik=7\n",
                  "[main]\nA=1\nTarvik=30\n[main]\nTarvik=7\n"},
        WriteCase{"binary_bytes_elsewhere_kept",
                  std::string("\x80\x00\xff\n[main]\nTarvik=1\n", 20),
                  std::string("\x80\x00\xff\n[main]\nTarvik=30\n", 21)}),
    CaseName);

struct QuoteCase {
    const char* name;
    std::string value;
    std::string written; // what the key's line holds after "="
};

class QuotedProfileValueTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(QuotedProfileValueTest, IsWhatAReadGivesBackAsTheValue) {
    EXPECT_EQ(tarvik::QuotedProfileValue(GetParam().value), GetParam().written);
    EXPECT_EQ(FindProfileValue("[main]\nTarvik=" + GetParam().written + "\n", "main", "Tarvik"),
              GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Table, QuotedProfileValueTest,
    testing::Values(QuoteCase{"plain", "第二场", "第二场"}, QuoteCase{"empty", "", ""},
                    QuoteCase{"double_quotes_at_both_ends", "\"AI\" vs \"ML\"",
                              "\"\"AI\" vs \"ML\"\""},
                    QuoteCase{"single_quotes_at_both_ends", "'AI'", "\"'AI'\""},
                    QuoteCase{"a_pair_of_quotes_alone", "\"\"", "\"\"\"\""},
                    QuoteCase{"a_lone_quote", "\"", "\""},
                    QuoteCase{"different_quotes_at_the_ends", "\"AI'", "\"AI'"},
                    QuoteCase{"quotes_inside", "a \"b\" c", "a \"b\" c"},
                    QuoteCase{"a_space_at_the_start", " AI", "\" AI\""},
                    QuoteCase{"a_tab_at_the_end", "AI\t", "\"AI\t\""},
                    QuoteCase{"a_no_break_space_at_the_end", "AI\xC2\xA0", "AI\xC2\xA0"}),
    CaseName);

TEST(HasProfileSection, FindsAHeaderOfTheNameInAnyCase) {
    const std::pair<std::string, bool> cases[] = {
        {"[main]\n[stage]\n", true}, {"[main]\r\n  [ STAGE ]  \r\nWarnAt=1", true},
        {"[stage]", true},           {"[main]\nstage=1\n", false},
        {"; [stage]\n", false},      {"[stage\n", false},
        {"[stages]\n", false},       {"", false},
    };
    for (const auto& [text, has] : cases)
        EXPECT_EQ(tarvik::HasProfileSection(text, "stage"), has) << text;
}

// Walking a file piece by piece gives the lines the whole file gives, in bounded memory.
// The lines a walk hands on, as "text|begin|end" with the line break's length after the text.
std::vector<std::string> Walked(const std::vector<std::string_view>& pieces) {
    tarvik::ProfileLines walker;
    std::vector<std::string> lines;
    auto take = [&](const tarvik::ProfileLine& l) {
        // The length of the break is the distance from the end of the content to the end of the
        // line: 2 for CRLF, 1 for a lone CR or LF, 0 at the end of an unfinished text.
        lines.push_back(std::string(l.name) + "|" + std::to_string(l.begin) + "|" +
                        std::to_string(l.end - l.contentEnd));
        return true;
    };
    // The pieces must go in file order, because a CR at the end of one is only settled by the
    // first byte of the next.
    for (std::string_view piece : pieces)
        walker.Feed(piece, take);
    walker.Finish(take);
    return lines;
}

TEST(ProfileLines, ALineBreakSplitBetweenPiecesIsOneBreak) {
    EXPECT_EQ(Walked({"a\r", "\nb\r", "\r", "c\n", "d"}),
              (std::vector<std::string>{"a|0|2", "b|3|1", "|5|1", "c|6|1", "d|8|0"}));
    // The same bytes in a single piece must give the same lines, so the cuts leave no trace in the
    // result.
    EXPECT_EQ(Walked({"a\r\nb\r\rc\nd"}), Walked({"a\r", "\nb\r", "\r", "c\n", "d"}));
}

TEST(ProfileLines, AnOverlongLineIsPassedOverAsBlank) {
    const std::string overlong(tarvik::kMaxLineBytes + 1, 'x');
    // Passing over the long line must not shift what follows, since the offsets refer to the
    // file's own bytes. "short" and its break take 0 to 5, the long line starts at 6, and "next"
    // comes after its size and one more break.
    EXPECT_EQ(Walked({"short\n", overlong, "\nnext\n"}),
              (std::vector<std::string>{"short|0|1", "|6|1",
                                        "next|" + std::to_string(overlong.size() + 7) + "|1"}));
}

} // namespace
