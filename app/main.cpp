// Tarvik: a count-down timer that stays on top.

#include <QDir>
#include <QString>

#include <variant>

#include "CommandLine.h"
#include "ConfigLocation.h"
#include "EntryPolicy.h"
#include "TarvikApplication.h"
#include "forms/untTarvik.h"

int main(int argc, char* argv[]) {
    // Read before anything starts: the help and a refused option open no window. The toolkit
    // sees none of the arguments.
    const auto commandLine = tarvik::ReadCommandLine(entry::Arguments(argc, argv));
    if (const auto* said = std::get_if<tarvik::CommandLineExit>(&commandLine))
        return entry::Say(*said, argv);
    entry::BeforeToolkit();
    TarvikApplication app(argv);
    entry::AfterToolkit();
    // In the platform's own spelling, so that a message naming the file shows one kind of
    // separator.
    const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    const tarvik::ConfigFiles configFiles = tarvik::ChooseConfigFiles(
        tarvik::FindConfigPlaces(std::filesystem::path(folder.toStdU16String())));
    // The main window makes the settings dialog once it is on screen.
    TfrmTarvik window(configFiles, std::get<tarvik::CommandLineStart>(commandLine).firstArgument);
    frmTarvik = &window;
    TarvikApplication::SetMainWindow(frmTarvik);
    frmTarvik->show();
    return app.exec();
}
