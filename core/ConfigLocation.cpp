#include "ConfigLocation.h"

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

std::filesystem::path ChooseConfigFile(const ConfigPlaces& places) {
    if (places.besideExists || places.folderWritable || !places.userConfigFolder)
        return ConfigPath(places.programFolder);
    return ConfigPath(*places.userConfigFolder / "Tarvik");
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
    std::error_code ec;
    places.besideExists =
        std::filesystem::exists(std::filesystem::symlink_status(ConfigPath(programFolder), ec));
    places.folderWritable = MayCreateFilesIn(programFolder);
#ifdef _WIN32
    places.userConfigFolder = AppData();
#else
    places.userConfigFolder =
        XdgConfigFolder(EnvironmentValue("XDG_CONFIG_HOME"), EnvironmentValue("HOME"));
#endif
    return places;
}

} // namespace tarvik
