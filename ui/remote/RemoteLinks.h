// The links window: the remote's two links with their QR codes for each address of the machine,
// new tokens, the pairing code and how many pages are connected; a window of its own beside the
// control window, which does not stop the count-down.
#pragma once

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

#include "RemoteService.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class RemoteLinks : public QWidget {
    Q_OBJECT
public:
    /// What the window asks of the server that opened it.
    struct Server {
        /// The port, the address and the tokens it listens with now.
        std::function<RemoteOptions()> options;
        /// Makes new tokens, saves them and closes the pages of the old ones: "" when done, else
        /// why not.
        std::function<QString()> renew;
        /// A new six-digit pairing code, valid five minutes from now.
        std::function<std::string()> pairingCode;
    };

    /// A window of its own above `control` (the control window, or the settings dialog).
    RemoteLinks(Server server, QWidget* control);

    /// The links as the options hold them now (new tokens, a new port).
    void Refresh();
    /// How many pages are connected.
    void ShowPages(int pages);
    /// The server's error ("" none), in red.
    void ShowError(const QString& error);
    /// Centres the window on `control`'s monitor, or where that is the audience's (`audience`, as
    /// config.ini numbers it), on the first monitor that is not.
    void Place(const QWidget* control, std::uint32_t audience);

    /// The addresses at which the machine is reached on `port` for a server bound to `bind` (""
    /// every address): its IPv4 addresses first, loopback last, IPv6 ones in brackets.
    static QStringList Addresses(const std::string& bind);
    /// `http://ADDRESS:PORT/#TOKEN`, or `/view#TOKEN` for the view.
    static QString Link(const QString& address, std::uint16_t port, const std::string& token,
                        bool view);

    /// The picture of each QR code (the control's is null while it is hidden), for the tests.
    QImage ViewCode() const;
    QImage ControlCode() const;

private:
    void Build();
    /// The links and their codes for the address chosen.
    void ShowLinks();
    /// New tokens from the server, once a box has been answered Yes (No by default).
    void Renew();
    void Pair();

    Server server_;
    QComboBox* cbAddress_ = nullptr;
    QLineEdit* edView_ = nullptr;
    QLabel* lblViewCode_ = nullptr;
    QLineEdit* edControl_ = nullptr;
    QLabel* lblControlCode_ = nullptr;
    QPushButton* btnShowControl_ = nullptr;
    QPushButton* btnPair_ = nullptr;
    QLabel* lblPairCode_ = nullptr;
    QPushButton* btnRenew_ = nullptr;
    QLabel* lblPages_ = nullptr;
    QLabel* lblError_ = nullptr;
    QTimer* pairingEnds_ = nullptr;
};
