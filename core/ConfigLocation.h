// Where config.ini lives: beside the program when it can be kept there, else in the user's folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tarvik {

/// What the choice of the settings file depends on, gathered once at start.
struct ConfigPlaces {
    std::filesystem::path programFolder;
    bool besideExists = false;   // something named config.ini is in the program's folder
    bool folderWritable = false; // the user may create files in the program's folder
    /// The user's configuration folder: $XDG_CONFIG_HOME when set and absolute, else
    /// $HOME/.config, on Linux; %APPDATA% on Windows. Nothing when none is known.
    std::optional<std::filesystem::path> userConfigFolder;
};

/// config.ini beside the program when it exists there or could be made there (a portable copy);
/// else Tarvik/config.ini in the user's configuration folder (an installed copy whose folder
/// the user cannot write); beside the program when no such folder is known.
std::filesystem::path ChooseConfigFile(const ConfigPlaces& places);

/// The places as this process finds them, for the program in `programFolder`. Reads the
/// environment and the folder's permissions; writes nothing, but on Windows a hidden file made
/// and deleted at once in the folder (the only test that honours its access rights).
ConfigPlaces FindConfigPlaces(const std::filesystem::path& programFolder);

/// The user's configuration folder by the XDG rule, from the values of $XDG_CONFIG_HOME and
/// $HOME: the first when set and absolute, else .config in the second; nothing without either.
std::optional<std::filesystem::path>
XdgConfigFolder(const std::optional<std::string>& xdgConfigHome,
                const std::optional<std::string>& home);

} // namespace tarvik
