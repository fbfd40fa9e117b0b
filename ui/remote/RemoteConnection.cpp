#include "RemoteConnection.h"

#include <QTcpSocket>

namespace {

// What a socket may hold unread: the reader's bounds with room for a chunked body's framing.
// Past it the toolkit reads no more from the system, so a client cannot grow it.
constexpr qint64 kReadBuffer = static_cast<qint64>(tarvik::RequestReader::kHeaderLimit +
                                                   2 * tarvik::RequestReader::kBodyLimit);

} // namespace

RemoteConnection::RemoteConnection(
    QTcpSocket* socket, std::function<tarvik::RemoteReply(const tarvik::HttpRequest&)> answer,
    QObject* parent)
    : QObject(parent), socket_(socket), answer_(std::move(answer)) {
    socket_->setParent(this);
    socket_->setReadBufferSize(kReadBuffer);
    idle_.setSingleShot(true);
    idle_.setTimerType(Qt::CoarseTimer);
    connect(&idle_, &QTimer::timeout, this, [this] { Finish(); });
    connect(socket_, &QTcpSocket::readyRead, this, [this] { Read(); });
    connect(socket_, &QTcpSocket::disconnected, this, [this] { Finish(); });
    connect(socket_, &QTcpSocket::errorOccurred, this, [this] {
        if (!done_)
            Finish();
    });
    idle_.start(kIdleTimerMs);
    Read(); // what came with the connection
}

RemoteConnection::~RemoteConnection() = default;

void RemoteConnection::Read() {
    if (done_)
        return;
    const qint64 available = socket_->bytesAvailable();
    if (available <= fed_)
        return;
    idle_.start(kIdleTimerMs);
    // Peeked, not taken, until it is whole: a reply of 400 or 413 goes back to an unread rest.
    const QByteArray bytes = socket_->peek(available);
    const auto state = reader_.Feed(
        std::string_view(bytes.constData() + fed_, static_cast<std::size_t>(bytes.size() - fed_)));
    fed_ = bytes.size();
    switch (state) {
    case tarvik::ReadState::More:
        return;
    case tarvik::ReadState::Refused:
        Reply(
            {reader_.Refusal(), "application/json",
             reader_.Refusal() == 413 ? "{\"error\":\"too large\"}" : "{\"error\":\"malformed\"}"});
        return;
    case tarvik::ReadState::Complete:
        break;
    }
    const tarvik::RemoteReply reply = answer_(reader_.Request());
    if (!reply.upgrade) {
        Reply(reply);
        return;
    }
    done_ = true;
    idle_.stop();
    disconnect(socket_, nullptr, this, nullptr);
    socket_->read(fed_); // the upgrade's request: the frames follow it
    socket_->setParent(nullptr);
    socket_->setReadBufferSize(0);
    QTcpSocket* socket = socket_;
    socket_ = nullptr;
    const std::string key = reader_.Request().secWebSocketKey.value_or("");
    emit upgrade(socket, QByteArray(key.data(), static_cast<qsizetype>(key.size())));
    emit finished();
    deleteLater();
}

void RemoteConnection::Reply(const tarvik::RemoteReply& reply) {
    done_ = true;
    const std::string bytes = tarvik::RemoteRoutes::Bytes(reply);
    socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    // Closed once written; a client that does not take it is cut off at the idle time.
    socket_->disconnectFromHost();
    idle_.start(kIdleTimerMs);
}

void RemoteConnection::Finish() {
    if (!socket_)
        return;
    idle_.stop();
    disconnect(socket_, nullptr, this, nullptr);
    socket_->abort();
    socket_ = nullptr;
    emit finished();
    deleteLater();
}
