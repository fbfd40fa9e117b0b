// The desktop's file manager, asked to show a folder (FileManager_<platform>.cpp).
#pragma once

#include <filesystem>

/// Opens `folder` in the file manager the desktop chose, without waiting for it: on Linux the
/// desktop's handler of the folder's URL, on Windows the shell's "open" of it (Explorer). False
/// when the system refused it.
bool ShowFolder(const std::filesystem::path& folder);
