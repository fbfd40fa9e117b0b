/*
 * Answers the shared rules from the environment and the file system, reading each XDG variable
 * here and leaving its interpretation to the shared functions.
 */
#include "ConfigLocationPlatform.h"

#include <unistd.h>

#include "Environment.h"
#include "Settings.h"

namespace tarvik {

bool MayCreateFilesIn(const std::filesystem::path& folder) {
    // A new file needs search permission on the folder as well as write permission.
    return access(folder.c_str(), W_OK | X_OK) == 0;
}

std::string NoUserFolder() {
    return "neither $XDG_CONFIG_HOME nor $HOME names a folder for it, and an installed Tarvik "
           "never writes beside itself";
}

std::filesystem::path InstalledMarker(const std::filesystem::path& programFolder) {
    return programFolder / ".." / "share" / "tarvik" / "installed";
}

void FindUserPlaces(ConfigPlaces& places) {
    places.userConfigFolder =
        XdgConfigFolder(EnvironmentValue("XDG_CONFIG_HOME"), EnvironmentValue("HOME"));
    // The folders come in order of preference, and once one has set the defaults the later ones
    // are passed over.
    for (const std::filesystem::path& folder : XdgConfigDirs(EnvironmentValue("XDG_CONFIG_DIRS")))
        if (!places.machineDefaults && Exists(ConfigPath(folder / "Tarvik")))
            places.machineDefaults = ConfigPath(folder / "Tarvik");
}

} // namespace tarvik
