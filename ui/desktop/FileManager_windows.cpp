#include "FileManager.h"

#include <windows.h>

#include <shellapi.h>

bool ShowFolder(const std::filesystem::path& folder) {
    // The toolkit's desktop services are not built for Windows here: the shell's own verb, which
    // returns a value above 32 when it started the file manager.
    const HINSTANCE started =
        ShellExecuteW(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return reinterpret_cast<INT_PTR>(started) > 32;
}
