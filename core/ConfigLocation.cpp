#include "ConfigLocation.h"

#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "Environment.h"
#include "Settings.h"

namespace tarvik {
namespace {

#ifdef _WIN32
// The folder %APPDATA% names, read as the system spells it (not through the ANSI code page).
std::optional<std::filesystem::path> AppData() {
    const wchar_t* value = _wgetenv(L"APPDATA");
    return value && *value ? std::optional<std::filesystem::path>(value) : std::nullopt;
}
#endif

bool MayCreateFilesIn(const std::filesystem::path& folder) {
#ifdef _WIN32
    return _waccess(folder.c_str(), 2) == 0;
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
