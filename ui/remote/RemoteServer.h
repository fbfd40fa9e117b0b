// The remote's server: HTTP and the events' WebSocket on one TCP port, within its bounds (64
// connections, 10 s of silence, 4 KiB bodies), answering by the core's routes; everything on
// the GUI thread, and nothing a client sends waits there.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "RemoteService.h"
#include "remote/Pairing.h"
#include "remote/RemoteRoutes.h"

class QTcpServer;
class RemoteLinks;
class QTcpSocket;
class QTimer;
class PageSocket;

class RemoteServer : public QObject, public RemoteService, private tarvik::RemoteRoutesHost {
    Q_OBJECT
public:
    static constexpr int kMostConnections = 64;
    /// A page's token must come within this time after its WebSocket opened.
    static constexpr int kTokenWaitMs = 2000;
    static constexpr int kPingMs = 5000;
    /// The close code of a page without a valid token, or whose token was replaced.
    static constexpr quint16 kNoTokenClose = 4401;
    /// What a page may leave unread of what was sent to it before it is cut off.
    static constexpr qint64 kMostUnsent = 64 * 1024;

    /// Serves the count-down of `host`, measuring the pairing code's time on `clock`.
    explicit RemoteServer(RemoteHost& host, tarvik::Pairing::Clock clock = nullptr);
    ~RemoteServer() override;

    bool Listen(const RemoteOptions& options) override;
    QString Error() const override { return error_; }
    /// Tells the pages the state, unless it is a tick they count themselves (IsNews).
    void Changed() override;
    int Pages() const override;
    void ShowLinks(QWidget* parent) override;

    /// Makes new tokens, has the host save them, and closes every open page: the old tokens
    /// stop at once. Returns the save's error, or "".
    QString RenewTokens();
    /// The tokens in force.
    const tarvik::RemoteTokens& Tokens() const { return routes_.Tokens(); }
    /// A new pairing code, valid five minutes; the one valid now, if any.
    std::string IssuePairingCode() { return pairing_.Issue(); }
    std::optional<std::string> PairingCode() const { return pairing_.Current(); }
    /// The port listened on (0 when not listening), and the machine's addresses a page may be
    /// opened at, loopback last.
    quint16 Port() const;
    QStringList Addresses() const;

signals:
    /// The number of connected pages changed.
    void pagesChanged(int pages);

private:
    struct Page {
        PageSocket* socket = nullptr;
        bool admitted = false; // its token came
        qint64 heardAtMs = 0;  // the last frame it sent, a pong included
    };

    tarvik::RemoteState State() const override { return host_.State(); }
    bool Command(tarvik::RemoteCommand command, std::int64_t seconds) override;
    std::optional<tarvik::RemoteAsset> Asset(std::string_view path) const override;

    void Accept();
    tarvik::RemoteReply Answer(const tarvik::HttpRequest& request);
    void AdoptPage(PageSocket* socket);
    void TakeToken(PageSocket* socket, const QString& message);
    void DropPage(PageSocket* socket);
    void Ping();
    /// Closes every page, as new tokens do.
    void ClosePages();
    int Connections() const;
    void LoadAssets();
    tarvik::MachineNames Names() const;

    RemoteHost& host_;
    tarvik::Pairing pairing_;
    tarvik::RemoteRoutes routes_;
    QTcpServer* server_ = nullptr;
    QTimer* ping_ = nullptr;
    QString error_;
    RemoteOptions options_;
    int connections_ = 0; // HTTP connections not yet answered or handed on
    std::vector<Page> pages_;
    std::optional<tarvik::RemoteState> told_; // the state the pages were told last
    std::map<std::string, std::pair<std::string, std::string>, std::less<>> assets_; // type, bytes
    QPointer<RemoteLinks> links_; // the links window, made when first asked for
};
