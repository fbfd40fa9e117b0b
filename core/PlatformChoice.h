// Which of the toolkit's window systems Tarvik runs on, chosen before the application starts.
#pragma once

#include <optional>
#include <string>

namespace tarvik {

/// The environment that the choice depends on; nothing for a variable that is not set.
struct SessionEnvironment {
    std::optional<std::string> qtQpaPlatform;  // QT_QPA_PLATFORM: the user's own choice
    std::optional<std::string> waylandDisplay; // WAYLAND_DISPLAY
    std::optional<std::string> xdgSessionType; // XDG_SESSION_TYPE
    std::optional<std::string> display;        // DISPLAY: an X server, here XWayland
};

/// What to do about the platform.
struct PlatformChoice {
    /// The platform to ask the toolkit for, or nothing to leave it to the toolkit.
    std::optional<std::string> platform;
    /// Said once on standard error: the window cannot stay on top on this desktop.
    bool warnNotOnTop = false;
};

/// The user's QT_QPA_PLATFORM stands as it is. On a Wayland desktop, whose protocol lets no
/// program keep its window above the others, the X11 platform ("xcb") through XWayland when
/// there is an X display, where the window managers honour stay-on-top; without one, Wayland
/// and the warning. Anything else is left to the toolkit.
PlatformChoice ChoosePlatform(const SessionEnvironment& env);

/// The environment of this process.
SessionEnvironment CurrentSession();

/// The warning's text, one line.
inline constexpr const char* kNotOnTopWarning =
    "Tarvik: this Wayland desktop has no X display (XWayland), so the window cannot stay on top "
    "of the others.";

} // namespace tarvik
