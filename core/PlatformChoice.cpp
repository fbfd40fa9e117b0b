/*
 * Turns the session's environment into a platform request before the toolkit starts, and later
 * checks that same choice against the platform actually running.
 */
#include "PlatformChoice.h"

#include "Environment.h"

namespace tarvik {

PlatformChoice ChoosePlatform(const SessionEnvironment& env) {
    if (env.qtQpaPlatform)
        return {};
    // Either sign is enough: with WAYLAND_DISPLAY set, a session type of "x11" still counts as
    // Wayland.
    const bool wayland = env.waylandDisplay || env.xdgSessionType == "wayland";
    if (!wayland)
        return {};
    if (env.display)
        return {"xcb;wayland", true};
    return {std::nullopt, true};
}

bool WarnsNotOnTop(const PlatformChoice& choice, const std::string& platformName) {
    return choice.warnOnWayland && platformName == "wayland";
}

SessionEnvironment CurrentSession() {
    return {EnvironmentValue("QT_QPA_PLATFORM"), EnvironmentValue("WAYLAND_DISPLAY"),
            EnvironmentValue("XDG_SESSION_TYPE"), EnvironmentValue("DISPLAY")};
}

} // namespace tarvik
