#include "AudienceView.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <vector>

#include "CountdownFace.h"
#include "MonitorChoice.h"
#include "session/CountdownSession.h"

namespace {

// A frameless window above the others that the window system never gives the keyboard to, and
// that has no taskbar button of its own: the operator's window is the program's.
constexpr Qt::WindowFlags kFlags =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;

} // namespace

AudienceView::AudienceView(CountdownSession* session)
    : QWidget(nullptr, kFlags), face_(new CountdownFace(this)) {
    setObjectName(QStringLiteral("frmAudience"));
    setWindowTitle(QStringLiteral("Tarvik 观众屏幕")); // the audience's screen
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false); // the operator's window ends the program
    setAutoFillBackground(true);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(face_);
    face_->SetFullScreen(true);
    face_->Show(session->Face());
    connect(session, &CountdownSession::changed, face_,
            [this](const tarvik::Snapshot&, const tarvik::RoomFace& face) { face_->Show(face); });
    connect(face_, &CountdownFace::doubleClicked, this, &AudienceView::doubleClicked);
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] { FollowMonitors(); });
}

QList<QScreen*> AudienceView::Monitors() {
    QList<QScreen*> monitors = QGuiApplication::screens();
    if (QScreen* primary = QGuiApplication::primaryScreen(); monitors.removeOne(primary))
        monitors.prepend(primary);
    return monitors;
}

QScreen* AudienceView::Chosen(std::uint32_t audience) {
    const QList<QScreen*> monitors = Monitors();
    const auto index = tarvik::AudienceMonitor(audience, static_cast<std::size_t>(monitors.size()));
    return index ? monitors.at(static_cast<qsizetype>(*index)) : nullptr;
}

std::optional<QPoint> AudienceView::Beside(std::uint32_t audience, QSize frame) {
    std::vector<tarvik::MonitorArea> areas;
    for (const QScreen* monitor : Monitors()) {
        const QRect area = monitor->geometry();
        areas.push_back({area.x(), area.y(), area.width(), area.height()});
    }
    // Monitors() holds the primary first.
    const auto corner = tarvik::BesideAudience(
        areas, 0, tarvik::AudienceMonitor(audience, areas.size()), frame.width(), frame.height());
    return corner ? std::optional(QPoint(corner->x, corner->y)) : std::nullopt;
}

void AudienceView::Open(QScreen* monitor) {
    monitor_ = monitor;
    setScreen(monitor);
    setGeometry(monitor->geometry());
    // Not showFullScreen(), which would also ask for the keyboard.
    setWindowState(Qt::WindowFullScreen);
    show();
    if (QWindow* window = windowHandle())
        connect(window, &QWindow::screenChanged, this, &AudienceView::FollowMonitors,
                Qt::UniqueConnection);
}

void AudienceView::Close() {
    monitor_ = nullptr;
    hide();
}

void AudienceView::FollowMonitors() {
    if (!IsOpen())
        return;
    // A monitor taken away is gone from the list (and its pointer cleared) before or after its
    // windows move to another: either way the view leaves.
    const bool there = monitor_ && QGuiApplication::screens().contains(monitor_.data());
    if (!there || (windowHandle() && windowHandle()->screen() != monitor_))
        Close();
}

void AudienceView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
