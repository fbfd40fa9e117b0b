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
    // The dialog, hidden until Settings is pressed, is made as soon as the window is on screen
    // (building its controls would otherwise hold up the first picture), or when Settings is
    // pressed before that.
    std::unique_ptr<TfrmSetting> dialog;
    const auto makeDialog = [&dialog] {
        if (dialog)
            return;
        dialog = std::make_unique<TfrmSetting>(frmTarvik);
        frmSetting = dialog.get();
    };
    QObject::connect(frmTarvik, &TfrmTarvik::Drawn, frmTarvik, makeDialog);
    QObject::connect(frmTarvik, &TfrmTarvik::DialogNeeded, frmTarvik, makeDialog);
    frmTarvik->show();
    return app.exec();
}
