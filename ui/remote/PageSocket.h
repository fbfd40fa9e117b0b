// One page's WebSocket over the TCP connection its upgrade came on: the handshake's answer, then
// wslay's framing (messages in and out, pings, the closing handshake), as the server needs them.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <string_view>

class QTcpSocket;
struct wslay_event_context;

class PageSocket : public QObject {
    Q_OBJECT
public:
    /// Answers the upgrade whose `Sec-WebSocket-Key` is `key` on `socket` (whose request has been
    /// read), and takes the socket over; a message in larger than `longest` bytes closes it.
    PageSocket(QTcpSocket* socket, std::string_view key, std::uint64_t longest, QObject* parent);
    ~PageSocket() override;

    /// The handshake's answer to `key`: base64 of the SHA-1 of it and the protocol's GUID.
    static QByteArray AcceptOf(std::string_view key);

    void sendTextMessage(const QString& text);
    void ping();
    /// The closing handshake with `code` (4401: no token); the connection ends after it, or at
    /// once when the page does not answer it.
    void close(std::uint16_t code, const QString& reason);
    /// Ends the connection at once.
    void abort();
    /// What is sent but not yet taken by the page.
    qint64 bytesToWrite() const;

signals:
    void textMessageReceived(const QString& text);
    void binaryMessageReceived();
    void pong();
    void disconnected();

private:
    /// Reads what came and sends what is queued; ends the connection when the protocol is done.
    void Pump();
    void Send();

    static long Receive(wslay_event_context* ctx, std::uint8_t* buffer, std::size_t length,
                        int flags, void* self);
    static long Write(wslay_event_context* ctx, const std::uint8_t* data, std::size_t length,
                      int flags, void* self);

    QTcpSocket* socket_;
    wslay_event_context* ctx_ = nullptr;
    bool ended_ = false;
};
