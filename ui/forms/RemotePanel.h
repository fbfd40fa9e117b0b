// The remote's strip of the settings dialog, under its two halves: the remote's on and off, the
// button that opens the links window, and the server's error in red.
#pragma once

#include <QWidget>

#include <functional>

#include "Settings.h"

class QCheckBox;
class QLabel;
class QPushButton;

class RemotePanel : public QWidget {
    Q_OBJECT
public:
    /// The strip's height, which the dialog adds under its halves.
    static constexpr int kHeight = 44;

    /// In `dialog`, along its bottom from `top`.
    RemotePanel(QWidget* dialog, int top);

    /// Shows `shown`'s Remote.
    void Load(const tarvik::Settings& shown);
    /// Reads the check box back into `chosen`'s Remote.
    void Read(tarvik::Settings& chosen) const;
    /// What the links button opens; none (the server is not running) leaves it disabled.
    void SetLinks(std::function<void()> open);
    /// The server's error ("" none: the line is empty).
    void ShowError(const QString& error);
    /// Its controls in their tab order.
    QList<QWidget*> TabOrder() const;

    QCheckBox* ckRemote = nullptr;
    QPushButton* btnRemoteLinks = nullptr;
    QLabel* lblRemoteError = nullptr;

private:
    std::function<void()> open_;
};
