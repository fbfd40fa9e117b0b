// The remote's server with a host of the test's: new tokens close the open pages and stop the
// old ones at once, a change is told to the pages whose token came, and a port in use is said.

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

#include "RemoteServer.h"

namespace {

constexpr const char* kControl = "CCCCCCCCCCCCCCCCCCCCCC";
constexpr const char* kView = "VVVVVVVVVVVVVVVVVVVVVV";

class TestHost : public RemoteHost {
public:
    tarvik::RemoteState state;
    std::vector<std::pair<std::string, std::string>> saved;

    tarvik::RemoteState State() const override { return state; }
    bool Command(tarvik::RemoteCommand, std::int64_t) override { return true; }
    QString SaveTokens(const std::string& control, const std::string& view) override {
        saved.emplace_back(control, view);
        return {};
    }
};

RemoteOptions Options(const char* control = kControl, const char* view = kView) {
    RemoteOptions options;
    options.port = 0; // any free port
    options.bind = "127.0.0.1";
    options.controlToken = control;
    options.viewToken = view;
    return options;
}

// The status of GET /api/v1/state with `token`.
int StateStatus(quint16 port, const std::string& token) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket.waitForConnected(2000))
        return -1;
    socket.write(QByteArray("GET /api/v1/state HTTP/1.1\r\nHost: 127.0.0.1:") +
                 QByteArray::number(port) + "\r\nAuthorization: Bearer " + token.c_str() +
                 "\r\n\r\n");
    QByteArray answer;
    const bool answered =
        QTest::qWaitFor([&] { return (answer += socket.readAll()).contains("\r\n\r\n"); }, 2000);
    if (!answered)
        return -1;
    return answer.mid(9, 3).toInt();
}

// A page on the events' socket that has sent `token` and been told the state.
struct Page {
    QWebSocket socket;
    QStringList told;

    bool Open(quint16 port, const char* token) {
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString& message) { told << message; });
        QSignalSpy connected(&socket, &QWebSocket::connected);
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/events").arg(port)));
        if (!connected.wait(2000))
            return false;
        socket.sendTextMessage(QString::fromLatin1(token));
        return QTest::qWaitFor([this] { return !told.isEmpty(); }, 2000);
    }
};

} // namespace

class TestRemoteServer : public QObject {
    Q_OBJECT

private slots:
    void newTokensCloseThePages_data() {
        QTest::addColumn<QString>("how"); // "same", "view", "renew"
        QTest::addColumn<bool>("closed");
        QTest::newRow("the_same_tokens_again") << "same" << false;
        QTest::newRow("a_new_view_token") << "view" << true;
        QTest::newRow("new_tokens_made_by_the_server") << "renew" << true;
    }
    void newTokensCloseThePages() {
        QFETCH(QString, how);
        QFETCH(bool, closed);
        TestHost host;
        host.state.phase = "full";
        RemoteServer server(host);
        QVERIFY(server.Listen(Options()));
        Page page;
        QVERIFY(page.Open(server.Port(), kView));
        QCOMPARE(server.Pages(), 1);
        QSignalSpy gone(&page.socket, &QWebSocket::disconnected);
        if (how == QLatin1String("same"))
            QVERIFY(server.Listen(Options()));
        else if (how == QLatin1String("view"))
            QVERIFY(server.Listen(Options(kControl, "WWWWWWWWWWWWWWWWWWWWWW")));
        else
            QVERIFY(server.RenewTokens().isEmpty());
        QCOMPARE(gone.wait(closed ? 2000 : 300), closed);
        if (closed) {
            QCOMPARE(static_cast<int>(page.socket.closeCode()), 4401);
            QTRY_COMPARE(server.Pages(), 0);
        }
        QCOMPARE(StateStatus(server.Port(), kView), closed ? 401 : 200);
        if (how == QLatin1String("renew")) {
            QCOMPARE(host.saved.size(), std::size_t(1));
            QCOMPARE(host.saved[0].first, server.Tokens().control);
            QCOMPARE(host.saved[0].second, server.Tokens().view);
            QCOMPARE(StateStatus(server.Port(), server.Tokens().view), 200);
        }
    }

    void aChangeIsToldToThePagesWhoseTokenCame() {
        TestHost host;
        host.state.phase = "full";
        RemoteServer server(host);
        QVERIFY(server.Listen(Options()));
        Page admitted;
        QVERIFY(admitted.Open(server.Port(), kControl));
        QWebSocket waiting; // its token has not come
        QStringList toldWaiting;
        connect(&waiting, &QWebSocket::textMessageReceived,
                [&](const QString& m) { toldWaiting << m; });
        QSignalSpy connected(&waiting, &QWebSocket::connected);
        waiting.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/api/v1/events").arg(server.Port())));
        QVERIFY(connected.wait(2000));
        host.state.phase = "running";
        server.Changed();
        QTRY_COMPARE(admitted.told.size(), 2);
        QVERIFY(admitted.told[1].startsWith(QStringLiteral("{\"phase\":\"running\"")));
        QTest::qWait(100);
        QVERIFY(toldWaiting.isEmpty());
        QCOMPARE(server.Pages(), 1);
    }

    void aPortInUseIsSaid() {
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::LocalHost));
        TestHost host;
        RemoteServer server(host);
        RemoteOptions options = Options();
        options.port = holder.serverPort();
        QVERIFY(!server.Listen(options));
        QCOMPARE(server.Error(),
                 QStringLiteral("端口 %1 已被占用，遥控未能开启").arg(holder.serverPort()));
        holder.close();
        QVERIFY(server.Listen(options));
        QVERIFY(server.Error().isEmpty());
    }
};

QTEST_MAIN(TestRemoteServer)
#include "tst_RemoteServer.moc"
