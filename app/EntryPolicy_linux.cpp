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

std::vector<std::string> Arguments(int argc, char** argv) {
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

std::filesystem::path ArgumentPath(const std::string& argument) {
    return argument; // a file name is bytes here
}

int Say(const tarvik::CommandLineExit& said, char** /*argv*/) {
    std::fprintf(said.status == tarvik::kHelpStatus ? stdout : stderr, "%s\n", said.text.c_str());
    return said.status;
}

void BeforeToolkit() {
    platform = tarvik::ChoosePlatform(tarvik::CurrentSession());
    // Without a choice the variable is left as the user set it.
    if (platform.platform)
        qputenv("QT_QPA_PLATFORM", QByteArray::fromStdString(*platform.platform));
    StartNoSessionBus();
}

void AfterToolkit() {
    if (tarvik::WarnsNotOnTop(platform, QGuiApplication::platformName().toStdString()))
        std::fprintf(stderr, "%s\n", tarvik::kNotOnTopWarning);
}

} // namespace entry
