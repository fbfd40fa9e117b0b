#include "ConfigLocation.h"

#include <algorithm>
#include <system_error>

#ifdef _WIN32
#include <windows.h>

#include <string>
#else
#include <unistd.h>
#endif

#include "Environment.h"
#include "Settings.h"

namespace tarvik {
namespace {

#ifdef _WIN32
// The folder %APPDATA% names, read from the system's own environment as it spells it: the C
// runtime's copy of a program with a narrow main() has passed through the ANSI code page, which
// loses a user name outside it.
std::optional<std::filesystem::path> AppData() {
    std::wstring value(MAX_PATH, L'\0');
    DWORD length = GetEnvironmentVariableW(L"APPDATA", value.data(), MAX_PATH);
    if (length >= MAX_PATH) { // too long for the first guess: `length` is what it needs
        value.resize(length);
        length = GetEnvironmentVariableW(L"APPDATA", value.data(), length);
    }
    if (length == 0 || length >= value.size())
        return std::nullopt;
    value.resize(length);
    return std::filesystem::path(value);
}
#endif

// Something of that name is there: a dangling link counts, as the save would follow it.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool MayCreateFilesIn(const std::filesystem::path& folder) {
#ifdef _WIN32
    // Only a file made there tells: access() on a folder says no more than that it exists, and
    // its read-only attribute does not keep files out; its access rights do (Program Files).
    for (DWORD attempt = 0; attempt < 8; ++attempt) {
        const std::filesystem::path probe =
            folder / (L"~tarvik-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                      std::to_wstring(attempt) + L".tmp");
        const HANDLE file = CreateFileW(
            probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
            return true;
        }
        if (GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    return false;
#else
    return access(folder.c_str(), W_OK | X_OK) == 0;
#endif
}

} // namespace

std::filesystem::path InstalledMarker(const std::filesystem::path& programFolder) {
#ifdef _WIN32
    return programFolder / "Tarvik.installed";
#else
    return programFolder / ".." / "share" / "tarvik" / "installed";
#endif
}

ConfigFiles ChooseConfigFiles(const ConfigPlaces& places) {
    if (!places.userConfigFolder)
        return ConfigPath(places.programFolder);
    const std::filesystem::path user = ConfigPath(*places.userConfigFolder / "Tarvik");
    if (places.installed)
        return {user, places.machineDefaults};
    if (places.besideExists || places.folderWritable)
        return ConfigPath(places.programFolder);
    return user;
}

std::filesystem::path FileToRead(const ConfigFiles& files) {
    if (files.defaults && !Exists(files.own))
        return *files.defaults;
    return files.own;
}

std::vector<std::filesystem::path> XdgConfigDirs(const std::optional<std::string>& xdgConfigDirs) {
    std::vector<std::filesystem::path> folders;
    const std::string value = xdgConfigDirs.value_or("");
    for (std::size_t start = 0; start <= value.size();) {
        const std::size_t end = std::min(value.find(':', start), value.size());
        const std::filesystem::path folder = value.substr(start, end - start);
        if (folder.is_absolute())
            folders.push_back(folder);
        start = end + 1;
    }
    if (folders.empty())
        folders.emplace_back("/etc/xdg");
    return folders;
}

std::optional<std::filesystem::path>
XdgConfigFolder(const std::optional<std::string>& xdgConfigHome,
                const std::optional<std::string>& home) {
    if (xdgConfigHome && std::filesystem::path(*xdgConfigHome).is_absolute())
        return std::filesystem::path(*xdgConfigHome);
    if (home)
        return std::filesystem::path(*home) / ".config";
    return std::nullopt;
}

ConfigPlaces FindConfigPlaces(const std::filesystem::path& programFolder) {
    ConfigPlaces places;
    places.programFolder = programFolder;
    places.besideExists = Exists(ConfigPath(programFolder));
    places.installed = Exists(InstalledMarker(programFolder));
    // An installed copy's folder is never written, so it is not probed.
    places.folderWritable = !places.installed && MayCreateFilesIn(programFolder);
#ifdef _WIN32
    places.userConfigFolder = AppData();
    if (places.besideExists)
        places.machineDefaults = ConfigPath(programFolder);
#else
    places.userConfigFolder =
        XdgConfigFolder(EnvironmentValue("XDG_CONFIG_HOME"), EnvironmentValue("HOME"));
    for (const std::filesystem::path& folder : XdgConfigDirs(EnvironmentValue("XDG_CONFIG_DIRS")))
        if (!places.machineDefaults && Exists(ConfigPath(folder / "Tarvik")))
            places.machineDefaults = ConfigPath(folder / "Tarvik");
#endif
    return places;
}

} // namespace tarvik
