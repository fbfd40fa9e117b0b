// Tarvik: a count-down timer that stays on top.

#include <QDir>
#include <QString>

#include <optional>
#include <string>

#include "ConfigLocation.h"
#include "EntryPolicy.h"
#include "TarvikApplication.h"
#include "forms/untTarvik.h"

int main(int argc, char* argv[]) {
    entry::BeforeToolkit();
    // Only the first argument counts, byte for byte; the toolkit sees none of them.
    const std::optional<std::string> firstArgument =
        argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt;
    TarvikApplication app(argv);
    entry::AfterToolkit();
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
