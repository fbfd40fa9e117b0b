#include "ConfigLocationPlatform.h"

#include <windows.h>

#include <optional>
#include <string>

#include "Settings.h"

namespace tarvik {
namespace {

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

} // namespace

bool MayCreateFilesIn(const std::filesystem::path& folder) {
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
}

std::string NoUserFolder() {
    return "%APPDATA% names no folder for it, and an installed Tarvik never writes beside itself";
}

std::filesystem::path InstalledMarker(const std::filesystem::path& programFolder) {
    return programFolder / "Tarvik.installed";
}

void FindUserPlaces(ConfigPlaces& places) {
    places.userConfigFolder = AppData();
    if (places.besideExists)
        places.machineDefaults = ConfigPath(places.programFolder);
}

} // namespace tarvik
