#include "EntryPolicy.h"

#include <windows.h>

#include <shellapi.h> // after windows.h, which it needs

#include <QMessageBox>
#include <QString>
#include <QtGlobal>

#include "TarvikApplication.h"

namespace entry {

std::vector<std::string> Arguments(int argc, char** argv) {
    // The C runtime's argv is in the ANSI code page, which has no 数学 on most systems.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide) // out of memory: the narrow reading is better than none
        return {argv + (argc > 0 ? 1 : 0), argv + argc};
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(QString::fromWCharArray(wide[i]).toStdString());
    LocalFree(wide);
    return arguments;
}

std::filesystem::path ArgumentPath(const std::string& argument) {
    return QString::fromStdString(argument).toStdU16String(); // a file name is UTF-16 here
}

int Say(const tarvik::CommandLineExit& said, char** argv) {
    BeforeToolkit();
    const TarvikApplication app(argv);
    QMessageBox box(said.status == tarvik::kHelpStatus ? QMessageBox::Information
                                                       : QMessageBox::Critical,
                    TarvikApplication::Title(), QString::fromStdString(said.text), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return said.status;
}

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
