// The user's lasting choices, the keys that keep them in config.ini, and start-up resolution.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <variant>

namespace tarvik {

/// Colours are 0x00BBGGRR: red in the low byte.
inline constexpr std::uint32_t kDesignBackground = 16763955; // light sky blue, 0x00FFCC33
inline constexpr std::uint32_t kDesignDigits = 16777215;     // white
/// The duration used when neither the file nor the command line gives one.
inline constexpr std::uint32_t kFallbackDuration = 120;

/// The six settings, holding the values a start without config.ini begins with.
struct Settings {
    std::uint32_t Tarvik = 0; // seconds
    std::uint32_t BGColor = kDesignBackground;
    std::uint32_t FColor = kDesignDigits;
    bool HideTool = true;
    bool QuitFull = false;
    bool EnableSound = true;
};

/// One key of section "main": its name, the default a read falls back to, and its field.
struct SettingsKey {
    std::string_view name;
    std::int32_t readDefault;
    std::variant<std::uint32_t Settings::*, bool Settings::*> field;
};

inline constexpr std::string_view kSection = "main";

/// Every key, in the order the file is read and written.
inline constexpr std::array<SettingsKey, 6> kSettingsKeys{{
    {"Tarvik", 0, &Settings::Tarvik},
    {"BGColor", static_cast<std::int32_t>(kDesignBackground), &Settings::BGColor},
    {"FColor", static_cast<std::int32_t>(kDesignDigits), &Settings::FColor},
    {"HideTool", 1, &Settings::HideTool},
    {"QuitFull", 0, &Settings::QuitFull},
    {"EnableSound", 0, &Settings::EnableSound},
}};

/// config.ini in the given folder (the executable's).
std::filesystem::path ConfigPath(const std::filesystem::path& folder);

/// Start-up values: the built-in ones, replaced by every key of the file when it exists (missing
/// or malformed keys take their read defaults), then the duration by the first argument in
/// minutes, and a zero duration by kFallbackDuration.
Settings ResolveStartup(const std::filesystem::path& configFile,
                        std::optional<std::string_view> firstArgument);

/// Writes the six keys in order, in one crash-safe replacement of the file: it holds either all
/// the new values or, after a crash or a failure, all the old ones. Throws IniFileError when the
/// file cannot be written.
void SaveSettings(const std::filesystem::path& configFile, const Settings& settings);

} // namespace tarvik
