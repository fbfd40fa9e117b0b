#include <gtest/gtest.h>

#include <set>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "CaseName.h"
#include "SavedFile.h"
#include "Settings.h"
#include "TempFolder.h"
#include "ini/AtomicFile.h"
#include "remote/RemoteKeys.h"

namespace {

using tarvik::Settings;
namespace fs = std::filesystem;

constexpr const char* kToken22 = "abcdefghijklmnopqrstuv";
constexpr const char* kOther22 = "ABCDEFGHIJKLMNOPQRSTU-";

struct TextRuleCase {
    const char* name;
    const char* text;
    bool token; // WellFormedToken
    bool bind;  // WellFormedBind
};

class RemoteTextRuleTest : public testing::TestWithParam<TextRuleCase> {};

TEST_P(RemoteTextRuleTest, TakesOnlyWhatItsKeyMayHold) {
    EXPECT_EQ(tarvik::WellFormedToken(GetParam().text), GetParam().token);
    EXPECT_EQ(tarvik::WellFormedBind(GetParam().text), GetParam().bind);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RemoteTextRuleTest,
    testing::Values(TextRuleCase{"empty", "", false, true},
                    TextRuleCase{"a_token_of_22", kToken22, true, false},
                    TextRuleCase{"a_token_of_21", "abcdefghijklmnopqrstu", false, false},
                    TextRuleCase{"a_long_token_with_dash_and_underscore",
                                 "abc-DEF_0123456789xyzXYZ-_", true, false},
                    TextRuleCase{"base64s_plus_is_not_base64url", "abcdefghijklmnopqrstu+", false,
                                 false},
                    TextRuleCase{"padding_is_not_taken", "abcdefghijklmnopqrstu=", false, false},
                    TextRuleCase{"a_space_inside", "abcdefghijk mnopqrstuvw", false, false},
                    TextRuleCase{"loopback", "127.0.0.1", false, true},
                    TextRuleCase{"every_v4_address", "0.0.0.0", false, true},
                    TextRuleCase{"a_part_past_255", "192.0.2.256", false, false},
                    TextRuleCase{"three_parts", "192.168.1", false, false},
                    TextRuleCase{"a_leading_zero", "192.168.01.2", false, false},
                    TextRuleCase{"v6_loopback", "::1", false, true},
                    TextRuleCase{"every_v6_address", "::", false, true},
                    TextRuleCase{"v6_full", "fe80:0:0:0:202:b3ff:fe1e:8329", false, true},
                    TextRuleCase{"v6_elided_in_the_middle", "2001:db8::8a2e:370:7334", false, true},
                    TextRuleCase{"v6_with_v4_at_its_end", "::ffff:192.0.2.1", false, true},
                    TextRuleCase{"v6_two_elisions", "2001::db8::1", false, false},
                    TextRuleCase{"v6_nine_groups", "1:2:3:4:5:6:7:8:9", false, false},
                    TextRuleCase{"v6_in_brackets", "[::1]", false, false},
                    TextRuleCase{"v6_with_a_zone", "fe80::1%eth0", false, false},
                    TextRuleCase{"a_host_name", "localhost", false, false}),
    CaseName);

TEST(RemoteKeys, ATokenIs22Base64urlCharactersAndNeverTheSame) {
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string token = tarvik::MakeToken();
        ASSERT_EQ(token.size(), 22u);
        ASSERT_TRUE(tarvik::WellFormedToken(token)) << token;
        seen.insert(token);
    }
    EXPECT_EQ(seen.size(), 1000u);
}

TEST(RemoteKeys, EveryCharacterOfATokenIsUsed) {
    // 128 random bits over 22 characters: in 1000 tokens each of the 64 shows up in the first
    // 21 places (the last holds only 2 bits).
    std::set<char> seen;
    for (int i = 0; i < 1000; ++i)
        for (const char c : tarvik::MakeToken().substr(0, 21))
            seen.insert(c);
    EXPECT_EQ(seen.size(), 64u);
}

struct EnsureCase {
    const char* name;
    std::string control, view;
    bool made;
    bool controlKept, viewKept;
};

class EnsureTokensTest : public testing::TestWithParam<EnsureCase> {};

TEST_P(EnsureTokensTest, MakesOnlyWhatIsNotUsable) {
    const EnsureCase& c = GetParam();
    Settings s = tarvik::DesignSettings();
    s.ControlToken = c.control;
    s.ViewToken = c.view;
    EXPECT_EQ(tarvik::EnsureTokens(s), c.made);
    EXPECT_TRUE(tarvik::WellFormedToken(s.ControlToken));
    EXPECT_TRUE(tarvik::WellFormedToken(s.ViewToken));
    EXPECT_NE(s.ControlToken, s.ViewToken);
    EXPECT_EQ(s.ControlToken == c.control, c.controlKept);
    EXPECT_EQ(s.ViewToken == c.view, c.viewKept);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EnsureTokensTest,
    testing::Values(EnsureCase{"none", "", "", true, false, false},
                    EnsureCase{"both_usable", kToken22, kOther22, false, true, true},
                    EnsureCase{"a_short_control_token", "abc", kOther22, true, false, true},
                    EnsureCase{"a_short_view_token", kToken22, "abc", true, true, false},
                    EnsureCase{"the_same_token_twice", kToken22, kToken22, true, true, false}),
    CaseName);

struct RemoteReadCase {
    const char* name;
    std::string section; // the [remote] lines
    bool Remote;
    std::uint32_t Port;
    std::string Bind, ControlToken, ViewToken;
};

class RemoteSectionTest : public testing::TestWithParam<RemoteReadCase> {};

TEST_P(RemoteSectionTest, IsReadWithItsDefaultsForWhatIsMissingOrMalformed) {
    TempFolder dir;
    dir.Write("config.ini", "[main]\nTarvik=600\n[remote]\n" + GetParam().section);
    const Settings s = tarvik::ResolveStartup(dir / "config.ini", std::nullopt);
    const RemoteReadCase& e = GetParam();
    EXPECT_EQ(s.Tarvik, 600u) << "[main] is read as before";
    EXPECT_EQ(s.Remote, e.Remote);
    EXPECT_EQ(s.Port, e.Port);
    EXPECT_EQ(s.Bind, e.Bind);
    EXPECT_EQ(s.ControlToken, e.ControlToken);
    EXPECT_EQ(s.ViewToken, e.ViewToken);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RemoteSectionTest,
    testing::Values(
        RemoteReadCase{"missing_keys_are_off", "", false, 8610, "", "", ""},
        RemoteReadCase{"every_key",
                       std::string("Remote=1\nPort=9000\nBind=127.0.0.1\nControlToken=") +
                           kToken22 + "\nViewToken=" + kOther22 + "\n",
                       true, 9000, "127.0.0.1", kToken22, kOther22},
        RemoteReadCase{"port_0_is_the_default", "Port=0\n", false, 8610, "", "", ""},
        RemoteReadCase{"port_65536_is_the_default", "Port=65536\n", false, 8610, "", "", ""},
        RemoteReadCase{"port_65535_is_kept", "Port=65535\n", false, 65535, "", "", ""},
        RemoteReadCase{"a_host_name_to_bind_is_none", "Bind=example.org\n", false, 8610, "", "",
                       ""},
        RemoteReadCase{"a_short_token_is_none", "ControlToken=abc\nViewToken=abc\n", false, 8610,
                       "", "", ""}),
    CaseName);

TEST(RemoteSection, RoundTripsThroughASaveAndIsLeftOutAtItsDefaults) {
    TempFolder dir;
    Settings s = tarvik::DesignSettings();
    s.Tarvik = 300;
    tarvik::SaveSettings(dir / "config.ini", s);
    EXPECT_EQ(Slurp(dir / "config.ini").find("[remote]"), std::string::npos);
    s.Remote = true;
    s.Port = 9100;
    s.Bind = "::1";
    s.ControlToken = kToken22;
    s.ViewToken = kOther22;
    tarvik::SaveSettings(dir / "config.ini", s);
    EXPECT_EQ(Slurp(dir / "config.ini"), SavedFile(s, kSystemNewline));
    EXPECT_EQ(tarvik::ResolveStartup(dir / "config.ini", std::nullopt), s);
}

// The file's permission bits after a save, by what it held before and what it holds now.
struct ModeCase {
    const char* name;
    std::optional<unsigned> before; // none: no file yet
    bool tokens;
    unsigned after;
};

class SecretFileModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(SecretFileModeTest, AFileWithTokensIsItsOwnersAlone) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps others out of the user's folder by its access rights";
#else
    const ModeCase& c = GetParam();
    TempFolder dir;
    const fs::path file = dir / "config.ini";
    const mode_t mask = umask(022);
    if (c.before) {
        dir.Write("config.ini", "[main]\nTarvik=60\n");
        ASSERT_EQ(chmod(file.c_str(), static_cast<mode_t>(*c.before)), 0);
    }
    Settings s = tarvik::DesignSettings();
    s.Tarvik = 60;
    if (c.tokens) {
        s.Remote = true;
        s.ControlToken = kToken22;
        s.ViewToken = kOther22;
    }
    tarvik::SaveSettings(file, s);
    umask(mask);
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777u, c.after);
#endif
}

INSTANTIATE_TEST_SUITE_P(Table, SecretFileModeTest,
                         testing::Values(ModeCase{"new_without_tokens", std::nullopt, false, 0644},
                                         ModeCase{"new_with_tokens", std::nullopt, true, 0600},
                                         ModeCase{"readable_by_all_then_tokens", 0644, true, 0600},
                                         ModeCase{"readable_by_all_stays_so", 0644, false, 0644},
                                         ModeCase{"owner_read_only_bits_kept", 0640, true, 0600},
                                         ModeCase{"the_owner_alone_already", 0600, true, 0600}),
                         CaseName);

TEST(SecretFileMode, TheNewFileIsOwnersAloneFromItsCreation) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps others out of the user's folder by its access rights";
#else
    TempFolder dir;
    const mode_t mask = umask(0);
    const tarvik::NewFile made =
        tarvik::CreateNewFile(dir / "new.tmp", tarvik::FileAccess::OwnerOnly);
    umask(mask);
    ASSERT_EQ(made.result, tarvik::Creation::Created);
    struct stat st {};
    EXPECT_EQ(fstat(fileno(made.file), &st), 0);
    EXPECT_EQ(st.st_mode & 0777u, 0600u);
    std::fclose(made.file);
#endif
}

} // namespace
