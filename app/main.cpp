// Tarvik: a count-down timer that stays on top.

#ifdef _WIN32
#include <windows.h>
#endif

#include <QDir>
#include <QString>

#include <cstdio>
#include <optional>
#include <string>

#include "ConfigLocation.h"
#include "TarvikApplication.h"
#ifndef _WIN32
#include "PlatformChoice.h"
#include "SessionBus.h"
#endif
#include "untTarvik.h"

int main(int argc, char* argv[]) {
#ifdef _WIN32
    // A DLL loaded by name is taken only from the program's folder and System32, never from the
    // working directory, which may be anyone's (a download folder, a shared drive), nor from
    // PATH. Wine keeps the working directory after SetDllDirectoryW(L"").
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
    // The toolkit would take plugin folders from these before the ones its built-in qt.conf
    // pins, and a platform that no Windows copy has (a fatal start): other software and advice
    // for other Qt programs set them machine-wide.
    for (const char* name : {"QT_PLUGIN_PATH", "QT_QPA_PLATFORM_PLUGIN_PATH", "QT_QPA_PLATFORM"})
        qunsetenv(name);
#endif
    // Only the first argument counts, byte for byte; the toolkit sees none of them.
    const std::optional<std::string> firstArgument =
        argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt;
#ifndef _WIN32
    // Chosen before the toolkit starts, which reads the platform from the environment; Windows
    // has one platform.
    const tarvik::PlatformChoice platform = tarvik::ChoosePlatform(tarvik::CurrentSession());
    if (platform.platform)
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform.platform));
    StartNoSessionBus();
#endif
    TarvikApplication app(argv);
#ifndef _WIN32
    if (tarvik::WarnsNotOnTop(platform, QGuiApplication::platformName().toStdString()))
        std::fprintf(stderr, "%s\n", tarvik::kNotOnTopWarning);
#endif
    // In the platform's own spelling, so that a message naming the file shows one kind of
    // separator.
    const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    const tarvik::ConfigFiles configFiles = tarvik::ChooseConfigFiles(
        tarvik::FindConfigPlaces(std::filesystem::path(folder.toStdU16String())));
    // The main window makes the settings dialog once it is on screen.
    TfrmTarvik window(configFiles, firstArgument);
    frmTarvik = &window;
    TarvikApplication::SetMainWindow(frmTarvik);
    frmTarvik->show();
    return app.exec();
}
