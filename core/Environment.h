// The values of the process's environment variables.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace tarvik {

/// The value of the variable `name`; nothing when it is not set or empty.
inline std::optional<std::string> EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::optional<std::string>(value) : std::nullopt;
}

} // namespace tarvik
