#include "EntryPolicy.h"

#include <windows.h>

#include <QtGlobal>

namespace entry {

void BeforeToolkit() {
    // A DLL loaded by name is taken only from the program's folder and System32, never from the
    // working directory, which may be anyone's (a download folder, a shared drive), nor from
    // PATH. Wine keeps the working directory after SetDllDirectoryW(L"").
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    // The toolkit would take plugin folders from these before the ones its built-in qt.conf
    // pins, and a platform that no Windows copy has (a fatal start): other software and advice
    // for other Qt programs set them machine-wide.
    for (const char* name : {"QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_QPA_PLATFORM"})
        qunsetenv(name);
}

void AfterToolkit() {
    // Windows has one window system, which keeps a window on top.
}

} // namespace entry
