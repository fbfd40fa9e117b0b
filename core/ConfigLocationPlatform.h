// What each platform's ConfigLocation_<platform>.cpp gives the shared rules of ConfigLocation.
#pragma once

#include <filesystem>
#include <string>

#include "ConfigLocation.h"

namespace tarvik {

/// Something of that name is there: a dangling link counts, as the save would follow it.
bool Exists(const std::filesystem::path& path);

/// Whether this user may make new files in `folder`.
bool MayCreateFilesIn(const std::filesystem::path& folder);

/// Why no user's folder is known: which of the environment's variables are missing.
std::string NoUserFolder();

/// Sets the user's folder for config.ini and the machine's defaults, as the platform keeps them,
/// in `places`, whose program folder and besideExists are known.
void FindUserPlaces(ConfigPlaces& places);

} // namespace tarvik
