#include "EntryPolicy.h"

#include <QByteArray>
#include <QGuiApplication>

#include <cstdio>

#include "PlatformChoice.h"
#include "desktop/SessionBus.h"

namespace entry {
namespace {
tarvik::PlatformChoice platform;
} // namespace

void BeforeToolkit() {
    platform = tarvik::ChoosePlatform(tarvik::CurrentSession());
    if (platform.platform)
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform.platform));
    StartNoSessionBus();
}

void AfterToolkit() {
    if (tarvik::WarnsNotOnTop(platform, QGuiApplication::platformName().toStdString()))
        std::fprintf(stderr, "%s\n", tarvik::kNotOnTopWarning);
}

} // namespace entry
