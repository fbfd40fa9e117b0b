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
    /// The platforms to ask the toolkit for, the first that starts taken, or nothing to leave it
    /// to the toolkit.
    std::optional<std::string> platform;
    /// Whether to say, once the toolkit runs on Wayland, that the window cannot stay on top.
    bool warnOnWayland = false;
};

/// The user's QT_QPA_PLATFORM stands as it is, without a word. On a Wayland desktop, whose
/// protocol lets no program keep its window above the others, the X11 platform through XWayland
/// when there is an X display, where the window managers honour stay-on-top, and Wayland when
/// that display cannot be reached ("xcb;wayland"); without one, the toolkit's own choice.
/// Either way a Wayland desktop gets the warning if the window ends up on Wayland. Anything else
/// is left to the toolkit.
PlatformChoice ChoosePlatform(const SessionEnvironment& env);

/// Whether the warning is due, now that the toolkit runs on `platformName`.
bool WarnsNotOnTop(const PlatformChoice& choice, const std::string& platformName);

/// The environment of this process.
SessionEnvironment CurrentSession();

/// The warning's text, one line.
inline constexpr const char* kNotOnTopWarning =
    "Tarvik: no X display (XWayland) answers on this Wayland desktop, so the window cannot stay "
    "on top of the others.";

} // namespace tarvik
