#include <gtest/gtest.h>

#include "CaseName.h"
#include "remote/RemoteAccess.h"

namespace {

using tarvik::Grant;

// Names only, compared as text: no test connects to any of them. 192.0.2.0/24 is the
// documentation range (RFC 5737), never routed.
const tarvik::MachineNames kMachine{{"localhost", "127.0.0.1", "::1", "192.0.2.20", "lectern"},
                                    8610};

struct HostCase {
    const char* name;
    const char* host;
    bool allowed;
};

class HostAllowedTest : public testing::TestWithParam<HostCase> {};

TEST_P(HostAllowedTest, NamesTheMachineOnly) {
    EXPECT_EQ(tarvik::HostAllowed(GetParam().host, kMachine), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostAllowedTest,
    testing::Values(HostCase{"loopback_with_its_port", "127.0.0.1:8610", true},
                    HostCase{"loopback_without_a_port", "127.0.0.1", true},
                    HostCase{"localhost_in_capitals", "LOCALHOST:8610", true},
                    HostCase{"localhost_with_its_roots_dot", "localhost.:8610", true},
                    HostCase{"the_host_name", "lectern:8610", true},
                    HostCase{"the_room_address", "192.0.2.20:8610", true},
                    HostCase{"v6_loopback", "[::1]:8610", true},
                    HostCase{"v6_without_a_port", "[::1]", true},
                    HostCase{"another_port", "127.0.0.1:80", false},
                    HostCase{"an_empty_port", "127.0.0.1:", false},
                    HostCase{"a_port_with_a_sign", "127.0.0.1:+8610", false},
                    HostCase{"a_rebound_name", "evil.example:8610", false},
                    HostCase{"a_name_ending_in_the_machines", "xlocalhost:8610", false},
                    HostCase{"a_subdomain_of_localhost", "a.localhost:8610", false},
                    HostCase{"another_address", "192.0.2.21:8610", false},
                    HostCase{"v6_without_brackets", "::1", false},
                    HostCase{"v6_unclosed", "[::1:8610", false}, HostCase{"empty", "", false}),
    CaseName);

struct OriginCase {
    const char* name;
    std::optional<std::string> origin;
    const char* host;
    bool allowed;
};

class OriginAllowedTest : public testing::TestWithParam<OriginCase> {};

TEST_P(OriginAllowedTest, IsNoneOrTarviksOwnPage) {
    EXPECT_EQ(tarvik::OriginAllowed(GetParam().origin, GetParam().host), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OriginAllowedTest,
    testing::Values(OriginCase{"none", std::nullopt, "127.0.0.1:8610", true},
                    OriginCase{"its_own_page", "http://127.0.0.1:8610", "127.0.0.1:8610", true},
                    OriginCase{"its_own_in_capitals", "HTTP://LECTERN:8610", "lectern:8610", true},
                    OriginCase{"another_site", "http://evil.example", "127.0.0.1:8610", false},
                    OriginCase{"another_port", "http://127.0.0.1:8000", "127.0.0.1:8610", false},
                    OriginCase{"https", "https://127.0.0.1:8610", "127.0.0.1:8610", false},
                    OriginCase{"a_file_page", "null", "127.0.0.1:8610", false},
                    OriginCase{"a_path_after_it", "http://127.0.0.1:8610/", "127.0.0.1:8610",
                               false},
                    OriginCase{"empty", "", "127.0.0.1:8610", false}),
    CaseName);

struct GrantCase {
    const char* name;
    std::optional<std::string> authorization;
    tarvik::RemoteTokens tokens;
    Grant grant;
};

class GrantTest : public testing::TestWithParam<GrantCase> {};

TEST_P(GrantTest, GivesWhatTheBearersTokenOpens) {
    EXPECT_EQ(tarvik::GrantOf(tarvik::BearerToken(GetParam().authorization), GetParam().tokens),
              GetParam().grant);
}

const tarvik::RemoteTokens kTokens{"CCCCCCCCCCCCCCCCCCCCCC", "VVVVVVVVVVVVVVVVVVVVVV"};

INSTANTIATE_TEST_SUITE_P(
    Table, GrantTest,
    testing::Values(
        GrantCase{"none", std::nullopt, kTokens, Grant::None},
        GrantCase{"control", "Bearer CCCCCCCCCCCCCCCCCCCCCC", kTokens, Grant::Control},
        GrantCase{"view", "Bearer VVVVVVVVVVVVVVVVVVVVVV", kTokens, Grant::View},
        GrantCase{"the_scheme_in_any_case", "bearer CCCCCCCCCCCCCCCCCCCCCC", kTokens,
                  Grant::Control},
        GrantCase{"wrong", "Bearer CCCCCCCCCCCCCCCCCCCCCD", kTokens, Grant::None},
        GrantCase{"a_prefix_of_it", "Bearer CCCCCCCCCCCCCCCCCCCCC", kTokens, Grant::None},
        GrantCase{"longer_than_it", "Bearer CCCCCCCCCCCCCCCCCCCCCCC", kTokens, Grant::None},
        GrantCase{"basic", "Basic CCCCCCCCCCCCCCCCCCCCCC", kTokens, Grant::None},
        GrantCase{"bearer_of_nothing", "Bearer ", kTokens, Grant::None},
        GrantCase{"bearer_of_nothing_against_no_tokens", "Bearer ", tarvik::RemoteTokens{},
                  Grant::None}),
    CaseName);

TEST(SameSecret, ComparesWholeTexts) {
    EXPECT_TRUE(tarvik::SameSecret("abc", "abc"));
    EXPECT_FALSE(tarvik::SameSecret("abc", "abd"));
    EXPECT_FALSE(tarvik::SameSecret("abc", std::string_view("abc\0", 4)));
    EXPECT_FALSE(tarvik::SameSecret("", "a"));
}

} // namespace
