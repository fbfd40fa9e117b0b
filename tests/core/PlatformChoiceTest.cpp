/*
 * Checks which window platform is asked for in a given session, and whether the user is to be told
 * that the window may not stay on top. The choice is made from the environment alone; the warning
 * also depends on the platform the toolkit really ended up with, so each choice is tried against
 * both "wayland" and "xcb".
 */
#include <gtest/gtest.h>

#include "CaseName.h"
#include "PlatformChoice.h"

namespace {

struct PlatformCase {
    const char* name;
    tarvik::SessionEnvironment env;
    // Empty means that no platform is asked for and the toolkit's own choice stands. "xcb;wayland"
    // is a list in order of preference, with Wayland as the fallback.
    std::optional<std::string> platform;
    bool warns;
};

class ChoosePlatformTest : public testing::TestWithParam<PlatformCase> {};

TEST_P(ChoosePlatformTest, KeepsTheWindowOnTopWhereTheDesktopAllows) {
    const tarvik::PlatformChoice choice = tarvik::ChoosePlatform(GetParam().env);
    EXPECT_EQ(choice.platform, GetParam().platform);
    EXPECT_EQ(tarvik::WarnsNotOnTop(choice, "wayland"), GetParam().warns);
    EXPECT_FALSE(tarvik::WarnsNotOnTop(choice, "xcb")) << "on X11 the window stays on top";
}

// Environments: QT_QPA_PLATFORM, WAYLAND_DISPLAY, XDG_SESSION_TYPE, DISPLAY. "warns": the
// warning is due if the toolkit ends up on Wayland.
INSTANTIATE_TEST_SUITE_P(
    Table, ChoosePlatformTest,
    testing::Values(
        PlatformCase{"x11_session", {{}, {}, "x11", ":0"}, std::nullopt, false},
        PlatformCase{
            "wayland_display_with_xwayland", {{}, "wayland-0", {}, ":0"}, "xcb;wayland", true},
        PlatformCase{
            "wayland_session_type_with_xwayland", {{}, {}, "wayland", ":1"}, "xcb;wayland", true},
        PlatformCase{
            "wayland_without_xwayland", {{}, "wayland-0", "wayland", {}}, std::nullopt, true},
        PlatformCase{"the_users_choice_wins_on_wayland",
                     {"wayland", "wayland-0", {}, ":0"},
                     std::nullopt,
                     false},
        PlatformCase{"the_users_choice_wins_without_xwayland",
                     {"offscreen", "wayland-0", {}, {}},
                     std::nullopt,
                     false},
        PlatformCase{"no_session_at_all", {{}, {}, {}, {}}, std::nullopt, false}),
    CaseName);

} // namespace
