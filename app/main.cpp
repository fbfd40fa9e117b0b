// Tarvik: a count-down timer that stays on top.

#include <QDir>
#include <QString>

#include <memory>
#include <optional>
#include <string>

#include "Settings.h"
#include "TarvikApplication.h"
#include "untSetting.h"
#include "untTarvik.h"

int main(int argc, char* argv[]) {
    // Only the first argument counts, byte for byte; the toolkit sees none of them.
    const std::optional<std::string> firstArgument =
        argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt;
    TarvikApplication app(argv);
    // In the platform's own spelling, so that a message naming the file shows one kind of
    // separator.
    const QString folder = QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
    auto window = std::make_unique<TfrmTarvik>(
        tarvik::ConfigPath(std::filesystem::path(folder.toStdU16String())), firstArgument);
    frmTarvik = window.get();
    TarvikApplication::SetMainWindow(frmTarvik);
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
