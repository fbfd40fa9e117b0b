#include "PlatformChoice.h"

#include <cstdlib>

namespace tarvik {
namespace {

std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace

PlatformChoice ChoosePlatform(const SessionEnvironment& env) {
    if (env.qtQpaPlatform)
        return {};
    const bool wayland = env.waylandDisplay || env.xdgSessionType == "wayland";
    if (!wayland)
        return {};
    if (env.display)
        return {"xcb", false};
    return {std::nullopt, true};
}

SessionEnvironment CurrentSession() {
    return {Variable("QT_QPA_PLATFORM"), Variable("WAYLAND_DISPLAY"), Variable("XDG_SESSION_TYPE"),
            Variable("DISPLAY")};
}

} // namespace tarvik
