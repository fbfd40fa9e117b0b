// One client's TCP connection to the remote until its one request is read: the bytes read with
// the request reader, an answer written and the connection closed, or the socket handed on for
// a WebSocket; closed when the client sends nothing for 10 s.
#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

#include "remote/RemoteRoutes.h"
#include "remote/RequestReader.h"

class QTcpSocket;

class RemoteConnection : public QObject {
    Q_OBJECT
public:
    /// The longest a client may stay silent, and then the longest a written answer may wait to
    /// be taken.
    static constexpr int kIdleMs = 10000;
    /// The idle timer's interval: a coarse timer may fire 5 % early, and none fires before
    /// kIdleMs.
    static constexpr int kIdleTimerMs = kIdleMs * 106 / 100;

    /// Reads from `socket` (whose parent it becomes), answering its request with `answer`.
    RemoteConnection(QTcpSocket* socket,
                     std::function<tarvik::RemoteReply(const tarvik::HttpRequest&)> answer,
                     QObject* parent);
    ~RemoteConnection() override;

signals:
    /// The request asks for the events' WebSocket with its `Sec-WebSocket-Key`: the socket, its
    /// request read, is no longer this connection's.
    void upgrade(QTcpSocket* socket, const QByteArray& key);
    /// The connection is over (this is deleted later).
    void finished();

private:
    void Read();
    void Reply(const tarvik::RemoteReply& reply);
    void Finish();

    QTcpSocket* socket_;
    std::function<tarvik::RemoteReply(const tarvik::HttpRequest&)> answer_;
    tarvik::RequestReader reader_;
    qint64 fed_ = 0; // bytes of the socket's buffer read so far (peeked, not taken)
    QTimer idle_;
    bool done_ = false;
};
