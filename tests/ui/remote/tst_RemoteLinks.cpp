// The links window: each QR code is the link's own (its picture's modules against libqrencode's
// matrix for the link), the control code hidden until asked for, new tokens and the pairing code
// asked of the server, the pages counted, the addresses and links as a phone needs them.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <qrencode.h>

#include "RemoteLinks.h"
#include "UiTest.h"

namespace {

const std::string kControl = "c0ntrolT0ken_abcdefghij";
const std::string kView = "v1ewT0ken-abcdefghijklm";

// libqrencode's own matrix for `text`, as a phone would read it.
std::vector<std::vector<bool>> Matrix(const QString& text) {
    QRcode* code = QRcode_encodeString8bit(text.toUtf8().constData(), 0, QR_ECLEVEL_M);
    std::vector<std::vector<bool>> rows;
    if (!code)
        return rows;
    for (int y = 0; y < code->width; ++y) {
        rows.emplace_back();
        for (int x = 0; x < code->width; ++x)
            rows.back().push_back(code->data[y * code->width + x] & 1);
    }
    QRcode_free(code);
    return rows;
}

// Whether `picture` draws `text`'s code: square, whole pixels a module, a white quiet zone of four
// modules, each module's middle dark exactly where the matrix is.
QString Mismatch(const QImage& picture, const QString& text) {
    const auto matrix = Matrix(text);
    const int modules = static_cast<int>(matrix.size());
    if (picture.isNull())
        return QStringLiteral("no picture");
    if (picture.width() != picture.height() || picture.width() % (modules + 8) != 0)
        return QStringLiteral("%1 x %2 is no whole scale of %3 modules")
            .arg(picture.width())
            .arg(picture.height())
            .arg(modules + 8);
    const int scale = picture.width() / (modules + 8);
    for (int y = -4; y < modules + 4; ++y)
        for (int x = -4; x < modules + 4; ++x) {
            const bool inside = x >= 0 && y >= 0 && x < modules && y < modules;
            const bool dark = inside && matrix[y][x];
            const QColor pixel =
                picture.pixelColor((x + 4) * scale + scale / 2, (y + 4) * scale + scale / 2);
            if ((pixel.lightness() < 128) != dark)
                return QStringLiteral("module %1,%2 is %3").arg(x).arg(y).arg(pixel.name());
        }
    return {};
}

struct FakeServer {
    RemoteOptions options{8610, "127.0.0.1", kControl, kView};
    int renewed = 0;
    RemoteLinks::Server Server() {
        return {[this] { return options; },
                [this] {
                    ++renewed;
                    options.controlToken = "NEWc0ntrol_abcdefghijkl";
                    options.viewToken = "NEWv1ew_abcdefghijklmno";
                    return QString();
                },
                [] { return std::string("042917"); }};
    }
};

} // namespace

class tst_RemoteLinks : public QObject {
    Q_OBJECT
private slots:
    void linksCarryTheTokenInTheFragment_data();
    void linksCarryTheTokenInTheFragment();
    void addressesComeIpv4FirstLoopbackLast_data();
    void addressesComeIpv4FirstLoopbackLast();
    void eachCodeIsItsLinks();
    void theControlCodeIsHiddenUntilAskedFor();
    void newTokensAndThePairingCodeAreTheServers();
    void itStandsBesideTheControlWindowNeverOnTheAudiences_data();
    void itStandsBesideTheControlWindowNeverOnTheAudiences();
};

void tst_RemoteLinks::linksCarryTheTokenInTheFragment_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("view");
    QTest::addColumn<QString>("link");
    QTest::newRow("control") << "192.0.2.20" << 8610 << false
                             << "http://192.0.2.20:8610/#c0ntrolT0ken_abcdefghij";
    QTest::newRow("view") << "192.0.2.20" << 8610 << true
                          << "http://192.0.2.20:8610/view#c0ntrolT0ken_abcdefghij";
    QTest::newRow("ipv6, another port")
        << "[fd00::5]" << 9000 << false << "http://[fd00::5]:9000/#c0ntrolT0ken_abcdefghij";
}

void tst_RemoteLinks::linksCarryTheTokenInTheFragment() {
    QFETCH(QString, address);
    QFETCH(int, port);
    QFETCH(bool, view);
    QFETCH(QString, link);
    QCOMPARE(RemoteLinks::Link(address, static_cast<std::uint16_t>(port), kControl, view), link);
}

void tst_RemoteLinks::addressesComeIpv4FirstLoopbackLast_data() {
    QTest::addColumn<QString>("bind");
    QTest::addColumn<QString>("only");
    QTest::newRow("bound to the loopback") << "127.0.0.1"
                                           << "127.0.0.1";
    QTest::newRow("bound to an IPv6 address") << "::1"
                                              << "[::1]";
    QTest::newRow("every address") << ""
                                   << "";
    QTest::newRow("every IPv4 address") << "0.0.0.0"
                                        << "";
}

void tst_RemoteLinks::addressesComeIpv4FirstLoopbackLast() {
    QFETCH(QString, bind);
    QFETCH(QString, only);
    const QStringList addresses = RemoteLinks::Addresses(bind.toStdString());
    if (!only.isEmpty()) {
        QCOMPARE(addresses, QStringList{only});
        return;
    }
    QVERIFY(!addresses.isEmpty());
    QCOMPARE(addresses.last(), QStringLiteral("127.0.0.1"));
    bool ipv6 = false;
    for (const QString& address : addresses) {
        QVERIFY2(!address.startsWith(QLatin1String("[fe80")), qPrintable(address));
        if (address.startsWith(QLatin1Char('[')))
            ipv6 = true;
        else if (address != QLatin1String("127.0.0.1"))
            QVERIFY2(!ipv6, "an IPv4 address after an IPv6 one");
    }
}

void tst_RemoteLinks::eachCodeIsItsLinks() {
    FakeServer server;
    RemoteLinks links(server.Server(), nullptr);
    QCOMPARE(
        Mismatch(links.ViewCode(), "http://127.0.0.1:8610/view#" + QString::fromStdString(kView)),
        QString());
    links.findChild<QPushButton*>("btnShowControl")->click();
    QCOMPARE(
        Mismatch(links.ControlCode(), "http://127.0.0.1:8610/#" + QString::fromStdString(kControl)),
        QString());
    // And not the other's.
    QVERIFY(
        !Mismatch(links.ViewCode(), "http://127.0.0.1:8610/#" + QString::fromStdString(kControl))
             .isEmpty());
}

void tst_RemoteLinks::theControlCodeIsHiddenUntilAskedFor() {
    FakeServer server;
    RemoteLinks links(server.Server(), nullptr);
    auto* show = links.findChild<QPushButton*>("btnShowControl");
    auto* control = links.findChild<QLineEdit*>("edControlLink");
    QVERIFY(links.ControlCode().isNull());
    QVERIFY(!control->text().contains(QString::fromStdString(kControl)));
    QVERIFY(!links.findChild<QLineEdit*>("edViewLink")
                 ->text()
                 .contains(QString::fromStdString(kControl)));
    show->click();
    QVERIFY(!links.ControlCode().isNull());
    QCOMPARE(control->text(), "http://127.0.0.1:8610/#" + QString::fromStdString(kControl));
    show->click();
    QVERIFY(links.ControlCode().isNull());
    QVERIFY(!control->text().contains(QString::fromStdString(kControl)));
}

void tst_RemoteLinks::newTokensAndThePairingCodeAreTheServers() {
    FakeServer server;
    RemoteLinks links(server.Server(), nullptr);
    // New tokens cut off every page connected: a box asks first, No by default.
    for (const bool yes : {false, true}) {
        bool noByDefault = false;
        WhenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); },
                  [&] {
                      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                      noByDefault = box->defaultButton() == box->button(QMessageBox::No);
                      box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
                  });
        links.findChild<QPushButton*>("btnRenew")->click();
        QVERIFY(noByDefault);
        QCOMPARE(server.renewed, yes ? 1 : 0);
    }
    QCOMPARE(links.findChild<QLineEdit*>("edViewLink")->text(),
             QStringLiteral("http://127.0.0.1:8610/view#NEWv1ew_abcdefghijklmno"));
    QCOMPARE(Mismatch(links.ViewCode(), "http://127.0.0.1:8610/view#NEWv1ew_abcdefghijklmno"),
             QString());
    links.findChild<QPushButton*>("btnPair")->click();
    QVERIFY(links.findChild<QLabel*>("lblPairCode")->text().contains(QLatin1String("042917")));
    links.ShowPages(3);
    QCOMPARE(links.findChild<QLabel*>("lblPages")->text(), QStringLiteral("已连接的页面：3"));
    links.ShowError(QStringLiteral("端口 8610 已被占用"));
    QVERIFY(links.findChild<QLabel*>("lblError")->isVisibleTo(&links));
}

// Run on two monitors side by side (two-monitors.json), the primary on the left.
void tst_RemoteLinks::itStandsBesideTheControlWindowNeverOnTheAudiences_data() {
    QTest::addColumn<int>("controlMonitor"); // where the control window stands
    QTest::addColumn<int>("audience");       // config.ini's Audience
    QTest::addColumn<int>("linksMonitor");
    QTest::newRow("no audience, the primary") << 0 << 0 << 0;
    QTest::newRow("no audience, the other") << 1 << 0 << 1;
    QTest::newRow("the audience's on the other") << 0 << 2 << 0;
    QTest::newRow("the control window on the audience's") << 1 << 2 << 0;
    QTest::newRow("the audience's the primary") << 0 << 1 << 1;
}

void tst_RemoteLinks::itStandsBesideTheControlWindowNeverOnTheAudiences() {
    QFETCH(int, controlMonitor);
    QFETCH(int, audience);
    QFETCH(int, linksMonitor);
    const QList<QScreen*> monitors = QGuiApplication::screens();
    if (monitors.size() < 2)
        QSKIP("one monitor: run with two-monitors.json");
    QWidget control;
    control.setScreen(monitors[controlMonitor]);
    control.setGeometry(
        QRect(monitors[controlMonitor]->geometry().center() - QPoint(212, 92), QSize(425, 185)));
    control.show();
    FakeServer server;
    RemoteLinks links(server.Server(), &control);
    links.Place(&control, static_cast<std::uint32_t>(audience));
    const QRect place(links.pos(), links.frameGeometry().size());
    QVERIFY2(monitors[linksMonitor]->geometry().contains(place),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(place.x())
                            .arg(place.y())
                            .arg(place.width())
                            .arg(place.height())));
    if (linksMonitor == controlMonitor)
        QVERIFY(!place.intersects(control.frameGeometry()));
}

QTEST_MAIN(tst_RemoteLinks)
#include "tst_RemoteLinks.moc"
