#include "RemoteLinks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkInterface>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

#include "MonitorChoice.h"
#include "QrPicture.h"

namespace {

// A code's side on screen, about: large enough for a phone held a metre away.
constexpr int kCodePixels = 180;
// The pairing code's life, as the server keeps it.
constexpr int kPairingMilliseconds = 5 * 60 * 1000;
// What the hidden control link shows in place of its token.
const QString kHiddenToken = QStringLiteral("••••••");

QLabel* CodeLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumSize(kCodePixels + 8, kCodePixels + 8);
    label->setWordWrap(true);
    return label;
}

QLineEdit* LinkField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromUtf8(name));
    field->setReadOnly(true);
    return field;
}

void ShowCode(QLabel* label, const QString& link) {
    const int modules = static_cast<int>(QrPicture::Modules(link).size());
    const int scale =
        modules ? std::max(2, kCodePixels / (modules + 2 * QrPicture::kQuietZone)) : 1;
    label->setPixmap(QPixmap::fromImage(QrPicture::Draw(link, scale)));
}

} // namespace

RemoteLinks::RemoteLinks(Server server, QWidget* control)
    // Above the others as the control window is, or that window would cover it.
    : QWidget(control, Qt::Window | Qt::WindowStaysOnTopHint), server_(std::move(server)) {
    setObjectName(QStringLiteral("frmRemoteLinks"));
    setWindowTitle(QStringLiteral("遥控链接"));
    // Closing it only hides it; the program ends with the control window.
    setAttribute(Qt::WA_QuitOnClose, false);
    Build();
    Refresh();
}

void RemoteLinks::Build() {
    auto* rows = new QVBoxLayout(this);

    auto* addressRow = new QHBoxLayout;
    auto* addressLabel = new QLabel(QStringLiteral("电脑地址："), this);
    cbAddress_ = new QComboBox(this);
    cbAddress_->setObjectName(QStringLiteral("cbAddress"));
    addressLabel->setBuddy(cbAddress_);
    addressRow->addWidget(addressLabel);
    addressRow->addWidget(cbAddress_, 1);
    rows->addLayout(addressRow);

    auto* codes = new QGridLayout;
    auto* viewTitle = new QLabel(QStringLiteral("查看链接（讲台平板，不能操作）"), this);
    auto* controlTitle = new QLabel(QStringLiteral("控制链接（手机遥控）"), this);
    for (QLabel* title : {viewTitle, controlTitle}) {
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
    }
    edView_ = LinkField(this, "edViewLink");
    edControl_ = LinkField(this, "edControlLink");
    lblViewCode_ = CodeLabel(this, "lblViewCode");
    lblControlCode_ = CodeLabel(this, "lblControlCode");
    // A projector that mirrors the screen would show the room the control code: it is drawn only
    // while asked for.
    btnShowControl_ = new QPushButton(QStringLiteral("显示控制二维码"), this);
    btnShowControl_->setObjectName(QStringLiteral("btnShowControl"));
    btnShowControl_->setCheckable(true);
    codes->addWidget(viewTitle, 0, 0);
    codes->addWidget(controlTitle, 0, 1);
    codes->addWidget(edView_, 1, 0);
    codes->addWidget(edControl_, 1, 1);
    codes->addWidget(lblViewCode_, 2, 0);
    codes->addWidget(lblControlCode_, 2, 1);
    codes->addWidget(btnShowControl_, 3, 1);
    rows->addLayout(codes);

    // One row under the codes, so that the window fits over or under the control window.
    auto* lastRow = new QHBoxLayout;
    btnPair_ = new QPushButton(QStringLiteral("显示配对码"), this);
    btnPair_->setObjectName(QStringLiteral("btnPair"));
    lblPairCode_ = new QLabel(this);
    lblPairCode_->setObjectName(QStringLiteral("lblPairCode"));
    lblPairCode_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont large = lblPairCode_->font();
    large.setBold(true);
    lblPairCode_->setFont(large);
    pairingEnds_ = new QTimer(this);
    pairingEnds_->setSingleShot(true);
    pairingEnds_->setInterval(kPairingMilliseconds);
    lblPages_ = new QLabel(this);
    lblPages_->setObjectName(QStringLiteral("lblPages"));
    btnRenew_ = new QPushButton(QStringLiteral("生成新令牌"), this);
    btnRenew_->setObjectName(QStringLiteral("btnRenew"));
    lastRow->addWidget(btnPair_);
    lastRow->addWidget(lblPairCode_, 1);
    lastRow->addWidget(lblPages_);
    lastRow->addSpacing(12);
    lastRow->addWidget(btnRenew_);
    rows->addLayout(lastRow);

    lblError_ = new QLabel(this);
    lblError_->setObjectName(QStringLiteral("lblError"));
    // Red through the palette: the Windows build's toolkit has no style sheets.
    QPalette red = lblError_->palette();
    red.setColor(QPalette::WindowText, QColor(0xc0, 0x00, 0x00));
    lblError_->setPalette(red);
    lblError_->setWordWrap(true);
    lblError_->hide();
    rows->addWidget(lblError_);

    ShowPages(0);
    connect(cbAddress_, &QComboBox::currentIndexChanged, this, [this] { ShowLinks(); });
    connect(btnShowControl_, &QPushButton::toggled, this, [this] { ShowLinks(); });
    connect(btnPair_, &QPushButton::clicked, this, [this] { Pair(); });
    connect(btnRenew_, &QPushButton::clicked, this, [this] { Renew(); });
    connect(pairingEnds_, &QTimer::timeout, lblPairCode_, &QLabel::clear);
}

QStringList RemoteLinks::Addresses(const std::string& bind) {
    const QHostAddress bound(QString::fromStdString(bind));
    const auto named = [](const QHostAddress& address) {
        return address.protocol() == QAbstractSocket::IPv6Protocol
                   ? QLatin1Char('[') + address.toString() + QLatin1Char(']')
                   : address.toString();
    };
    if (!bind.empty() && !bound.isNull() && bound != QHostAddress::AnyIPv4 &&
        bound != QHostAddress::AnyIPv6)
        return {named(bound)};
    QStringList ipv4, ipv6, loopback;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        if (address.isLoopback()) {
            if (address.protocol() == QAbstractSocket::IPv4Protocol)
                loopback << named(address);
        } else if (address.protocol() == QAbstractSocket::IPv4Protocol) {
            ipv4 << named(address);
        } else if (address.protocol() == QAbstractSocket::IPv6Protocol && !address.isLinkLocal() &&
                   address.scopeId().isEmpty()) {
            // A link-local address needs its zone in the link, which a browser does not take.
            ipv6 << named(address);
        }
    }
    if (loopback.isEmpty())
        loopback << QStringLiteral("127.0.0.1");
    return ipv4 + ipv6 + loopback;
}

QString RemoteLinks::Link(const QString& address, std::uint16_t port, const std::string& token,
                          bool view) {
    return QStringLiteral("http://%1:%2/%3#%4")
        .arg(address)
        .arg(port)
        .arg(view ? QStringLiteral("view") : QString())
        .arg(QString::fromStdString(token));
}

void RemoteLinks::Refresh() {
    const RemoteOptions options = server_.options();
    const QString chosen = cbAddress_->currentText();
    const QStringList addresses = Addresses(options.bind);
    const QSignalBlocker quiet(cbAddress_);
    cbAddress_->clear();
    cbAddress_->addItems(addresses);
    cbAddress_->setCurrentIndex(std::max(0, static_cast<int>(addresses.indexOf(chosen))));
    cbAddress_->setEnabled(addresses.size() > 1);
    ShowLinks();
}

void RemoteLinks::ShowLinks() {
    const RemoteOptions options = server_.options();
    const QString address = cbAddress_->currentText();
    const QString view = Link(address, options.port, options.viewToken, true);
    const QString control = Link(address, options.port, options.controlToken, false);
    edView_->setText(view);
    edView_->setCursorPosition(0);
    ShowCode(lblViewCode_, view);
    if (btnShowControl_->isChecked()) {
        edControl_->setText(control);
        edControl_->setCursorPosition(0);
        ShowCode(lblControlCode_, control);
        btnShowControl_->setText(QStringLiteral("隐藏控制二维码"));
    } else {
        edControl_->setText(Link(address, options.port, {}, false) + kHiddenToken);
        lblControlCode_->clear();
        lblControlCode_->setText(
            QStringLiteral("控制二维码已隐藏：投影仪镜像时，全场都能看到它。"));
        btnShowControl_->setText(QStringLiteral("显示控制二维码"));
    }
}

void RemoteLinks::ShowPages(int pages) {
    lblPages_->setText(QStringLiteral("已连接的页面：%1").arg(pages));
}

void RemoteLinks::ShowError(const QString& error) {
    lblError_->setText(error);
    lblError_->setVisible(!error.isEmpty());
}

void RemoteLinks::Renew() {
    // Every page connected stops at once, the speaker's phone too: asked first, No by default.
    QMessageBox box(
        QMessageBox::Question, QStringLiteral("生成新令牌"),
        QStringLiteral("生成新令牌后，现在的链接和二维码立即失效，已连接的页面都会断开。"
                       "确定要生成新令牌吗？"),
        QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    if (box.exec() != QMessageBox::Yes)
        return;
    const QString error = server_.renew();
    lblPairCode_->clear();
    pairingEnds_->stop();
    ShowError(error);
    Refresh();
}

void RemoteLinks::Pair() {
    const std::string code = server_.pairingCode();
    lblPairCode_->setText(
        QStringLiteral("配对码：%1（五分钟内有效）").arg(QString::fromStdString(code)));
    pairingEnds_->start();
}

void RemoteLinks::Place(const QWidget* control, std::uint32_t audience) {
    QList<QScreen*> monitors = QGuiApplication::screens();
    if (QScreen* primary = QGuiApplication::primaryScreen(); monitors.removeOne(primary))
        monitors.prepend(primary);
    QScreen* monitor = control ? control->screen() : QGuiApplication::primaryScreen();
    if (const auto index =
            tarvik::AudienceMonitor(audience, static_cast<std::size_t>(monitors.size()));
        index && monitors.at(static_cast<qsizetype>(*index)) == monitor)
        monitor = monitors.at(*index == 0 ? 1 : 0);
    adjustSize();
    const QRect area = monitor->availableGeometry();
    QRect frame = frameGeometry();
    if (control && !isVisible()) // its frame not made yet: as large as the control window's
        frame.adjust(0, 0, control->frameGeometry().width() - control->width(),
                     control->frameGeometry().height() - control->height());
    // Beside the control window where there is room on its monitor, so that neither covers the
    // other: under it, over it, right of it, left of it; else in the monitor's middle.
    const QRect beside =
        control && control->screen() == monitor ? control->frameGeometry() : QRect();
    std::vector<QPoint> places;
    if (beside.isValid()) {
        const int across = beside.center().x() - frame.width() / 2;
        const int down = beside.center().y() - frame.height() / 2;
        places = {{across, beside.bottom() + 1},
                  {across, beside.top() - frame.height()},
                  {beside.right() + 1, down},
                  {beside.left() - frame.width(), down}};
    }
    // Of the places kept on the monitor, the one that covers least of the control window.
    frame.moveCenter(area.center());
    QPoint chosen = frame.topLeft();
    qint64 least = -1;
    for (QPoint place : places) {
        place.setX(std::clamp(place.x(), area.left(),
                              std::max(area.left(), area.right() + 1 - frame.width())));
        place.setY(std::clamp(place.y(), area.top(),
                              std::max(area.top(), area.bottom() + 1 - frame.height())));
        const QRect covered = QRect(place, frame.size()).intersected(beside);
        const qint64 cover = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
        if (least < 0 || cover < least) {
            least = cover;
            chosen = place;
        }
    }
    chosen.setX(std::max(chosen.x(), area.left()));
    chosen.setY(std::max(chosen.y(), area.top()));
    // move() places the frame's corner, as frameGeometry() measures it.
    move(chosen);
}

QImage RemoteLinks::ViewCode() const {
    return lblViewCode_->pixmap().toImage();
}

QImage RemoteLinks::ControlCode() const {
    return lblControlCode_->pixmap().toImage();
}
