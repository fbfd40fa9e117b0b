#include "PageSocket.h"

#include <QCryptographicHash>
#include <QTcpSocket>
#include <QTimer>

#include <wslay/wslay.h>

namespace {

// RFC 6455's own: what the key is hashed with for the handshake's answer.
constexpr char kGuid[] = "258EAFA5-E914-47DA-95CA-C5AB0DC85B11";

// How long a page has to answer a close before its connection is cut.
constexpr int kCloseWaitMs = 1000;

PageSocket* Self(void* self) {
    return static_cast<PageSocket*>(self);
}

} // namespace

PageSocket::PageSocket(QTcpSocket* socket, std::string_view key, std::uint64_t longest,
                       QObject* parent)
    : QObject(parent), socket_(socket) {
    socket_->setParent(this);
    socket_->write("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n"
                   "Connection: Upgrade\r\nSec-WebSocket-Accept: " +
                   AcceptOf(key) + "\r\n\r\n");
    wslay_event_callbacks callbacks{};
    callbacks.recv_callback = [](wslay_event_context* ctx, std::uint8_t* buffer, std::size_t length,
                                 int flags, void* self) -> ssize_t {
        return Receive(ctx, buffer, length, flags, self);
    };
    callbacks.send_callback = [](wslay_event_context* ctx, const std::uint8_t* data,
                                 std::size_t length, int flags, void* self) -> ssize_t {
        return Write(ctx, data, length, flags, self);
    };
    callbacks.on_msg_recv_callback = [](wslay_event_context*,
                                        const wslay_event_on_msg_recv_arg* message, void* self) {
        PageSocket* page = Self(self);
        switch (message->opcode) {
        case WSLAY_TEXT_FRAME:
            emit page->textMessageReceived(
                QString::fromUtf8(reinterpret_cast<const char*>(message->msg),
                                  static_cast<qsizetype>(message->msg_length)));
            break;
        case WSLAY_BINARY_FRAME:
            emit page->binaryMessageReceived();
            break;
        case WSLAY_PONG:
            emit page->pong();
            break;
        default: // a ping is answered and a close answered by wslay itself
            break;
        }
    };
    if (wslay_event_context_server_init(&ctx_, &callbacks, this) != 0) {
        ctx_ = nullptr;
        QTimer::singleShot(0, this, [this] { abort(); });
        return;
    }
    wslay_event_config_set_max_recv_msg_length(ctx_, longest);
    connect(socket_, &QTcpSocket::readyRead, this, [this] { Pump(); });
    connect(socket_, &QTcpSocket::disconnected, this, [this] {
        ended_ = true;
        emit disconnected();
    });
    Pump(); // what came after the request
}

PageSocket::~PageSocket() {
    socket_->disconnect(this);
    if (ctx_)
        wslay_event_context_free(ctx_);
}

QByteArray PageSocket::AcceptOf(std::string_view key) {
    QByteArray text(key.data(), static_cast<qsizetype>(key.size()));
    text += kGuid;
    return QCryptographicHash::hash(text, QCryptographicHash::Sha1).toBase64();
}

long PageSocket::Receive(wslay_event_context* ctx, std::uint8_t* buffer, std::size_t length, int,
                         void* self) {
    QTcpSocket* socket = Self(self)->socket_;
    const qint64 got = socket->read(reinterpret_cast<char*>(buffer), static_cast<qint64>(length));
    if (got > 0)
        return static_cast<long>(got);
    wslay_event_set_error(ctx, got == 0 ? WSLAY_ERR_WOULDBLOCK : WSLAY_ERR_CALLBACK_FAILURE);
    return -1;
}

long PageSocket::Write(wslay_event_context* ctx, const std::uint8_t* data, std::size_t length, int,
                       void* self) {
    // The socket buffers whatever it is given: the server cuts off a page that lets it grow.
    const qint64 put = Self(self)->socket_->write(reinterpret_cast<const char*>(data),
                                                  static_cast<qint64>(length));
    if (put >= 0)
        return static_cast<long>(put);
    wslay_event_set_error(ctx, WSLAY_ERR_CALLBACK_FAILURE);
    return -1;
}

void PageSocket::Pump() {
    if (!ctx_ || ended_)
        return;
    if (wslay_event_recv(ctx_) != 0) // a protocol error, or a message too large
        return abort();
    Send();
}

void PageSocket::Send() {
    if (!ctx_ || ended_)
        return;
    if (wslay_event_send(ctx_) != 0)
        return abort();
    // Both ends have closed: the connection's work is done.
    if (!wslay_event_want_read(ctx_) && !wslay_event_want_write(ctx_))
        socket_->disconnectFromHost();
}

void PageSocket::sendTextMessage(const QString& text) {
    if (!ctx_ || ended_)
        return;
    const QByteArray bytes = text.toUtf8();
    const wslay_event_msg message{WSLAY_TEXT_FRAME,
                                  reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                  static_cast<std::size_t>(bytes.size())};
    wslay_event_queue_msg(ctx_, &message);
    Send();
}

void PageSocket::ping() {
    if (!ctx_ || ended_)
        return;
    const wslay_event_msg message{WSLAY_PING, nullptr, 0};
    wslay_event_queue_msg(ctx_, &message);
    Send();
}

void PageSocket::close(std::uint16_t code, const QString& reason) {
    if (!ctx_ || ended_)
        return;
    const QByteArray bytes = reason.toUtf8();
    wslay_event_queue_close(ctx_, code, reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                            static_cast<std::size_t>(bytes.size()));
    Send();
    QTimer::singleShot(kCloseWaitMs, this, [this] { abort(); });
}

void PageSocket::abort() {
    if (ended_)
        return;
    socket_->abort(); // disconnected follows
    if (!ended_) {
        ended_ = true;
        emit disconnected();
    }
}

qint64 PageSocket::bytesToWrite() const {
    return socket_->bytesToWrite() +
           (ctx_ ? static_cast<qint64>(wslay_event_get_queued_msg_length(ctx_)) : 0);
}
