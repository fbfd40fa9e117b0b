// Where config.ini lives: beside a portable copy, in the user's folder for an installed one,
// which also reads the machine's defaults that an administrator laid down.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

/// What the choice of the settings file depends on, gathered once at start.
struct ConfigPlaces {
    std::filesystem::path programFolder;
    bool besideExists = false;   // something named config.ini is in the program's folder
    bool folderWritable = false; // the user may create files in the program's folder
    /// The user's configuration folder: $XDG_CONFIG_HOME when set and absolute, else
    /// $HOME/.config, on Linux; %APPDATA% on Windows. Nothing when none is known.
    std::optional<std::filesystem::path> userConfigFolder;
    /// The installer or the package put the program there (its marker, kInstalledMarker, is
    /// there with it): it never writes beside itself, whoever runs it.
    bool installed = false;
    /// The machine's defaults for an installed copy, where an administrator put them: the
    /// config.ini beside it on Windows; on Linux the first Tarvik/config.ini in
    /// $XDG_CONFIG_DIRS (/etc/xdg by default). Nothing when there is none.
    std::optional<std::filesystem::path> machineDefaults;
};

/// Where an installed copy's marker lies, from its program's folder: Tarvik.installed beside
/// Tarvik.exe, which the installer lays down; ../share/tarvik/installed on Linux, which the
/// package and `cmake --install` lay down.
std::filesystem::path InstalledMarker(const std::filesystem::path& programFolder);

/// The settings file that Tarvik reads at start and OK writes, and the file it reads instead
/// while that one does not exist, which is never written.
struct ConfigFiles {
    ConfigFiles(std::filesystem::path ownFile,
                std::optional<std::filesystem::path> defaultsFile = std::nullopt)
        : own(std::move(ownFile)), defaults(std::move(defaultsFile)) {}
    std::filesystem::path own;
    std::optional<std::filesystem::path> defaults;
    /// Why no own file can be written, for an installed copy that knows no user's folder (it
    /// never writes beside itself); empty when it can.
    std::string unwritable;
    /// The exam file the command line named (--exam), read at start instead of both, and never
    /// written: OK saves into the own file as ever.
    std::optional<std::filesystem::path> exam;
};

/// For an installed copy: Tarvik/config.ini in the user's configuration folder, with the
/// machine's defaults; when no user's folder is known, only the defaults, and no own file
/// (`unwritable`). Otherwise (a portable copy) config.ini beside the program when it exists
/// there or could be made there, else the user's; beside the program when no user's folder is
/// known.
ConfigFiles ChooseConfigFiles(const ConfigPlaces& places);

/// The file to read at start: the exam file when there is one; else the own file when it exists,
/// else the defaults when there are.
std::filesystem::path FileToRead(const ConfigFiles& files);

/// What the exam file named on the command line came to at start.
struct ExamFileStart {
    ConfigFiles files;
    /// Empty when the exam file is taken; else what the box says (UnreadExamText).
    std::string refused;
};

/// `files` with `examFile` as their exam file when it is a regular file that reads to its end;
/// else `files` as they were, to start without it, and why.
ExamFileStart WithExamFile(ConfigFiles files, const std::filesystem::path& examFile);

/// The places as this process finds them, for the program in `programFolder`. Reads the
/// environment and the folder's permissions; writes nothing, but on Windows, for a copy that is
/// not installed, a hidden file made and deleted at once in the folder (the only test that
/// honours its access rights).
ConfigPlaces FindConfigPlaces(const std::filesystem::path& programFolder);

/// The machine's configuration folders by the XDG rule, from the value of $XDG_CONFIG_DIRS:
/// its absolute entries in order, or /etc/xdg when it is unset or names none.
std::vector<std::filesystem::path> XdgConfigDirs(const std::optional<std::string>& xdgConfigDirs);

/// The user's configuration folder by the XDG rule, from the values of $XDG_CONFIG_HOME and
/// $HOME: the first when set and absolute, else .config in the second; nothing without either.
std::optional<std::filesystem::path>
XdgConfigFolder(const std::optional<std::string>& xdgConfigHome,
                const std::optional<std::string>& home);

} // namespace tarvik
