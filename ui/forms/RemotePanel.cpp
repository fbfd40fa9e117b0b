#include "RemotePanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <utility>

#include "FormControls.h"
#include "TarvikApplication.h"
#include "widgets/Looks.h"

namespace {

const tarvik::SettingsKey& Row() {
    return tarvik::KeyOf(tarvik::kRemoteSection, "Remote");
}

} // namespace

RemotePanel::RemotePanel(QWidget* dialog, int top) : QWidget(dialog) {
    setObjectName(QStringLiteral("RemotePanel"));
    setGeometry(0, top, dialog->width(), kHeight);
    ckRemote = form::AddCheckBox(this, "ckRemote", {18, 13, 180, 17}, "手机遥控(局域网)", false);
    btnRemoteLinks = new QPushButton(QStringLiteral("遥控链接…"), this);
    btnRemoteLinks->setObjectName(QStringLiteral("btnRemoteLinks"));
    btnRemoteLinks->setGeometry(213, 5, 92, 34);
    btnRemoteLinks->setEnabled(false);
    lblRemoteError = form::AddLabel(this, "lblRemoteError", {336, 6, 290, 31}, "");
    // Red through the palette: the Windows build's toolkit has no style sheets.
    looks::SetColour(lblRemoteError, QPalette::WindowText, QColor(0xc0, 0x00, 0x00));
    lblRemoteError->setWordWrap(true);
    connect(btnRemoteLinks, &QPushButton::clicked, this, [this] {
        if (open_)
            TarvikApplication::Guard([this] { open_(); });
    });
}

void RemotePanel::Load(const tarvik::Settings& shown) {
    ckRemote->setChecked(tarvik::NumberIn(shown, Row()) != 0);
}

void RemotePanel::Read(tarvik::Settings& chosen) const {
    tarvik::SetNumber(chosen, Row(), ckRemote->isChecked() ? 1 : 0);
}

void RemotePanel::SetLinks(std::function<void()> open) {
    open_ = std::move(open);
    btnRemoteLinks->setEnabled(static_cast<bool>(open_));
}

void RemotePanel::ShowError(const QString& error) {
    lblRemoteError->setText(error);
}

QList<QWidget*> RemotePanel::TabOrder() const {
    return {ckRemote, btnRemoteLinks};
}
