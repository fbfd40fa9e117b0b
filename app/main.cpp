// Tarvik: a count-down timer that stays on top.

#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "Settings.h"
#include "TarvikApplication.h"
#include "untSetting.h"
#include "untTarvik.h"

int main(int argc, char* argv[]) {
    // Taken before the toolkit sees the command line, byte for byte.
    const std::optional<std::string> firstArgument =
        argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt;
    TarvikApplication app(argc, argv);
    const std::filesystem::path folder(QCoreApplication::applicationDirPath().toStdU16String());
    auto window = std::make_unique<TfrmTarvik>(tarvik::ConfigPath(folder), firstArgument);
    frmTarvik = window.get();
    TfrmSetting dialog(frmTarvik);
    frmSetting = &dialog;
    frmTarvik->show();
    return app.exec();
}
