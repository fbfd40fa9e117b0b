#include "RemoteServer.h"

#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <algorithm>

#include "PageSocket.h"
#include "RemoteConnection.h"
#include "RemoteLinks.h"
#include "remote/RemoteJson.h"
#include "remote/RemoteKeys.h"
#include "remote/RemoteNews.h"

namespace {

// Until the pages are embedded, a page that says what the server is.
constexpr std::string_view kPlaceholder =
    "<!DOCTYPE html>\n<html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
    "<meta name=\"viewport\" content=\"width=device-width\"><title>Tarvik</title></head>"
    "<body><h1>Tarvik</h1><p>遥控接口：/api/v1/state</p></body></html>\n";

std::string TypeOf(const QString& name) {
    if (name.endsWith(QLatin1String(".html")))
        return "text/html; charset=utf-8";
    if (name.endsWith(QLatin1String(".js")))
        return "text/javascript; charset=utf-8";
    if (name.endsWith(QLatin1String(".css")))
        return "text/css; charset=utf-8";
    if (name.endsWith(QLatin1String(".svg")))
        return "image/svg+xml";
    if (name.endsWith(QLatin1String(".png")))
        return "image/png";
    return "application/octet-stream";
}

qint64 MonotonicMs() {
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

} // namespace

RemoteServer::RemoteServer(RemoteHost& host, tarvik::Pairing::Clock clock)
    : host_(host),
      pairing_(clock ? std::move(clock) : [] { return std::chrono::milliseconds(MonotonicMs()); }),
      routes_(*this, pairing_) {
    server_ = new QTcpServer(this);
    connect(server_, &QTcpServer::newConnection, this, [this] { Accept(); });
    ping_ = new QTimer(this);
    ping_->setTimerType(Qt::CoarseTimer);
    connect(ping_, &QTimer::timeout, this, [this] { Ping(); });
    LoadAssets();
}

RemoteServer::~RemoteServer() {
    delete links_; // it calls this server
    for (const Page& page : pages_) {
        page.socket->disconnect(this);
        page.socket->abort();
        delete page.socket;
    }
}

bool RemoteServer::Listen(const RemoteOptions& options) {
    const bool newTokens =
        options.controlToken != options_.controlToken || options.viewToken != options_.viewToken;
    const bool newPlace =
        !server_->isListening() || options.port != options_.port || options.bind != options_.bind;
    options_ = options;
    routes_.SetTokens({options.controlToken, options.viewToken});
    if (newTokens) {
        pairing_.Withdraw();
        ClosePages();
    }
    if (!newPlace)
        return true;
    server_->close();
    const QHostAddress address = options.bind.empty()
                                     ? QHostAddress(QHostAddress::Any)
                                     : QHostAddress(QString::fromStdString(options.bind));
    // Pending connections are taken at once, so the toolkit's queue stays short.
    server_->setMaxPendingConnections(kMostConnections);
    if (!server_->listen(address, options.port)) {
        error_ = server_->serverError() == QAbstractSocket::AddressInUseError
                     ? QStringLiteral("端口 %1 已被占用，遥控未能开启").arg(options.port)
                     : QStringLiteral("遥控未能在 %1 端口 %2 上开启：%3")
                           .arg(options.bind.empty() ? QStringLiteral("所有地址")
                                                     : QString::fromStdString(options.bind))
                           .arg(options.port)
                           .arg(server_->errorString());
        ping_->stop();
        return false;
    }
    error_.clear();
    ping_->start(kPingMs);
    return true;
}

quint16 RemoteServer::Port() const {
    return server_->isListening() ? server_->serverPort() : 0;
}

QStringList RemoteServer::Addresses() const {
    QStringList room;
    QStringList loopback;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol || address.isLinkLocal())
            continue; // an IPv6 address or a link-local one is no link to type on a phone
        (address.isLoopback() ? loopback : room).append(address.toString());
    }
    return room + loopback;
}

tarvik::MachineNames RemoteServer::Names() const {
    tarvik::MachineNames names;
    names.port = server_->serverPort(); // the port asked for, or the one given for port 0
    names.names = {"localhost"};
    const QString host = QHostInfo::localHostName();
    if (!host.isEmpty()) {
        names.names.push_back(Utf8(host));
        names.names.push_back(Utf8(host) + ".local"); // its name by multicast DNS
    }
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        QHostAddress plain = address;
        plain.setScopeId(QString());
        names.names.push_back(Utf8(plain.toString()));
    }
    return names;
}

int RemoteServer::Connections() const {
    return connections_ + static_cast<int>(pages_.size());
}

void RemoteServer::Accept() {
    while (QTcpSocket* socket = server_->nextPendingConnection()) {
        if (Connections() >= kMostConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++connections_;
        auto* connection = new RemoteConnection(
            socket, [this](const tarvik::HttpRequest& request) { return Answer(request); }, this);
        connect(connection, &RemoteConnection::finished, this, [this] { --connections_; });
        connect(connection, &RemoteConnection::upgrade, this,
                [this](QTcpSocket* upgraded, const QByteArray& key) {
                    AdoptPage(new PageSocket(upgraded, {key.constData(), std::size_t(key.size())},
                                             tarvik::RequestReader::kBodyLimit, this));
                });
    }
}

tarvik::RemoteReply RemoteServer::Answer(const tarvik::HttpRequest& request) {
    // Read again at each request: an address the machine has just been given is taken at once.
    routes_.SetMachine(Names());
    return routes_.Answer(request);
}

bool RemoteServer::Command(tarvik::RemoteCommand command, std::int64_t seconds) {
    return host_.Command(command, seconds);
}

std::optional<tarvik::RemoteAsset> RemoteServer::Asset(std::string_view path) const {
    const std::string name = path == "/"       ? std::string("/index.html")
                             : path == "/view" ? std::string("/view.html")
                                               : std::string(path);
    const auto found = assets_.find(name);
    if (found != assets_.end())
        return tarvik::RemoteAsset{found->second.first, found->second.second};
    if (path == "/" || path == "/view")
        return tarvik::RemoteAsset{"text/html; charset=utf-8", kPlaceholder};
    return std::nullopt;
}

void RemoteServer::LoadAssets() {
    // The module's embedded files, each at "/" and its name.
    QDirIterator files(QStringLiteral(":/remote"), QDir::Files);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        assets_["/" + Utf8(files.fileName())] = {TypeOf(path),
                                                 std::string(bytes.constData(), bytes.size())};
    }
}

void RemoteServer::AdoptPage(PageSocket* socket) {
    pages_.push_back({socket, false, MonotonicMs()});
    const auto heard = [this, socket] {
        for (Page& page : pages_)
            if (page.socket == socket)
                page.heardAtMs = MonotonicMs();
    };
    connect(socket, &PageSocket::pong, this, heard);
    connect(socket, &PageSocket::textMessageReceived, this,
            [this, socket, heard](const QString& m) {
                heard();
                TakeToken(socket, m);
            });
    connect(socket, &PageSocket::binaryMessageReceived, this, heard);
    connect(socket, &PageSocket::disconnected, this, [this, socket] { DropPage(socket); });
    // A coarse timer may fire 5 % early: none closes a page before its 2 s.
    QTimer::singleShot(kTokenWaitMs * 106 / 100, Qt::CoarseTimer, socket, [this, socket] {
        const bool waiting = std::any_of(pages_.begin(), pages_.end(), [&](const Page& page) {
            return page.socket == socket && !page.admitted;
        });
        if (waiting)
            socket->close(kNoTokenClose, QStringLiteral("token"));
    });
}

void RemoteServer::TakeToken(PageSocket* socket, const QString& message) {
    for (Page& page : pages_) {
        if (page.socket != socket || page.admitted)
            continue;
        const std::string token = Utf8(message);
        if (tarvik::GrantOf(token, routes_.Tokens()) == tarvik::Grant::None) {
            socket->close(kNoTokenClose, QStringLiteral("token"));
            return;
        }
        page.admitted = true;
        // What the others were told last, unless it is news.
        const tarvik::RemoteState now = host_.State();
        if (!told_ || tarvik::IsNews(*told_, now))
            told_ = now;
        socket->sendTextMessage(QString::fromStdString(tarvik::StateJson(now)));
        emit pagesChanged(Pages());
        return;
    }
}

void RemoteServer::DropPage(PageSocket* socket) {
    const auto found = std::find_if(pages_.begin(), pages_.end(),
                                    [&](const Page& page) { return page.socket == socket; });
    if (found == pages_.end())
        return;
    const bool admitted = found->admitted;
    pages_.erase(found);
    socket->disconnect(this);
    socket->deleteLater();
    if (admitted)
        emit pagesChanged(Pages());
}

void RemoteServer::Changed() {
    if (std::none_of(pages_.begin(), pages_.end(), [](const Page& p) { return p.admitted; }))
        return;
    // A tick on time is counted by the pages themselves: not sent.
    const tarvik::RemoteState now = host_.State();
    if (told_ && !tarvik::IsNews(*told_, now))
        return;
    told_ = now;
    const QString state = QString::fromStdString(tarvik::StateJson(now));
    std::vector<PageSocket*> stalled;
    for (const Page& page : pages_) {
        if (!page.admitted)
            continue;
        // A page that does not take what it is sent is cut off, not buffered for.
        if (page.socket->bytesToWrite() > kMostUnsent)
            stalled.push_back(page.socket);
        else
            page.socket->sendTextMessage(state);
    }
    for (PageSocket* socket : stalled)
        socket->abort();
}

void RemoteServer::Ping() {
    const qint64 now = MonotonicMs();
    std::vector<PageSocket*> silent;
    for (const Page& page : pages_) {
        if (now - page.heardAtMs > RemoteConnection::kIdleMs)
            silent.push_back(page.socket);
        else
            page.socket->ping();
    }
    for (PageSocket* socket : silent)
        socket->abort();
}

void RemoteServer::ClosePages() {
    const std::vector<Page> pages = pages_;
    for (const Page& page : pages)
        page.socket->close(kNoTokenClose, QStringLiteral("new tokens"));
}

int RemoteServer::Pages() const {
    return static_cast<int>(
        std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.admitted; }));
}

void RemoteServer::ShowLinks(QWidget* parent) {
    if (!links_) {
        links_ = new RemoteLinks({[this] { return options_; }, [this] { return RenewTokens(); },
                                  [this] { return IssuePairingCode(); }},
                                 parent);
        connect(this, &RemoteServer::pagesChanged, links_, &RemoteLinks::ShowPages);
    } else if (links_->parentWidget() != parent) {
        // Opened from the settings dialog, it must be the dialog's to be used while it is open.
        links_->setParent(parent, links_->windowFlags());
    }
    links_->Refresh();
    links_->ShowPages(Pages());
    links_->ShowError(error_);
    if (!links_->isVisible())
        links_->Place(parent, options_.audience);
    links_->show();
    links_->raise();
    links_->activateWindow();
}

QString RemoteServer::RenewTokens() {
    RemoteOptions renewed = options_;
    renewed.controlToken = tarvik::MakeToken();
    renewed.viewToken = tarvik::MakeToken();
    // Taken first, so that the old tokens stop and the pages close whatever the save does.
    Listen(renewed);
    return host_.SaveTokens(renewed.controlToken, renewed.viewToken);
}
