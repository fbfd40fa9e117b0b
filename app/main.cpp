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
#include "PlatformChoice.h"
#include "TarvikApplication.h"
#ifndef _WIN32
#include "SessionBus.h"
#endif
#include "untTarvik.h"

int main(int argc, char* argv[]) {
#ifdef _WIN32
    // A DLL loaded by name is never taken from the working directory, which may be anyone's
    // (a download folder, a shared drive).
    SetDllDirectoryW(L"");
#endif
    // Only the first argument counts, byte for byte; the toolkit sees none of them.
    const std::optional<std::string> firstArgument =
        argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt;
    // Chosen before the toolkit starts, which reads the platform from the environment.
    const tarvik::PlatformChoice platform = tarvik::ChoosePlatform(tarvik::CurrentSession());
    if (platform.platform)
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform.platform));
#ifndef _WIN32
    StartNoSessionBus();
#endif
    TarvikApplication app(argv);
    if (tarvik::WarnsNotOnTop(platform, QGuiApplication::platformName().toStdString()))
        std::fprintf(stderr, "%s\n", tarvik::kNotOnTopWarning);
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
