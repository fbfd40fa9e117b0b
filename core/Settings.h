// The user's lasting choices, the keys that keep them in config.ini, and start-up resolution.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <variant>

#include "ConfigLocation.h"
#include "ini/AtomicFile.h"

namespace tarvik {

/// The duration used when neither the file nor the command line gives one.
inline constexpr std::uint32_t kFallbackDuration = 120;

/// The six settings; colours are 0x00BBGGRR, red in the low byte. DesignSettings() gives the
/// values a start without config.ini begins with.
struct Settings {
    std::uint32_t Tarvik = 0; // seconds
    std::uint32_t BGColor = 0;
    std::uint32_t FColor = 0;
    bool HideTool = false;
    bool QuitFull = false;
    bool EnableSound = false;
};

/// One key of config.ini: its section, its name, its field, the design value (what a start
/// without config.ini begins with, and what the settings dialog's controls show at first), and
/// the default a read of the file falls back to when the key is missing or not a number.
struct SettingsKey {
    std::string_view section;
    std::string_view name;
    std::variant<std::uint32_t Settings::*, bool Settings::*> field;
    std::uint32_t designValue;
    std::int32_t readDefault;
};

/// The design's section; the keys beyond the design go in a section of their own.
inline constexpr std::string_view kSection = "main";

/// Every key, in the order the file is read and written: a section's keys together.
// clang-format off
inline constexpr auto kSettingsKeys = std::to_array<SettingsKey>({
    {kSection, "Tarvik", &Settings::Tarvik, 0, 0},
    {kSection, "BGColor", &Settings::BGColor, 16763955, 16763955}, // light sky blue, 0x00FFCC33
    {kSection, "FColor", &Settings::FColor, 16777215, 16777215},   // white
    {kSection, "HideTool", &Settings::HideTool, 1, 1},
    {kSection, "QuitFull", &Settings::QuitFull, 0, 0},
    {kSection, "EnableSound", &Settings::EnableSound, 1, 0}, // on without a file, off when it lacks it
});
// clang-format on

/// Every field at its key's design value.
Settings DesignSettings();

/// config.ini in the given folder (the executable's).
std::filesystem::path ConfigPath(const std::filesystem::path& folder);

/// Start-up values: the built-in ones, replaced by every key of the file when it exists (missing
/// or malformed keys take their read defaults), then the duration by the first argument in
/// minutes, and a zero duration by kFallbackDuration. A file that is there but cannot be read
/// counts as none, and `read`, when given, says so (else Done, or Missing).
Settings ResolveStartup(const std::filesystem::path& configFile,
                        std::optional<std::string_view> firstArgument, FileRead* read = nullptr);

/// SaveSettings into the files' own, or where no own file can be written (ConfigFiles's
/// `unwritable`), IniFileError with the reason and nothing written.
void SaveSettings(const ConfigFiles& files, const Settings& settings);

/// Writes every key in order, in one crash-safe replacement of the file: it holds either all
/// the new values or, after a crash or a failure, all the old ones. Throws IniFileError when the
/// file cannot be written.
void SaveSettings(const std::filesystem::path& configFile, const Settings& settings);

} // namespace tarvik
