/*
 * Builds a frameless top-level window with the title, the digits and the end time in one column,
 * and keeps it on one monitor. Chosen turns the setting into a screen, Open covers that screen,
 * and Close only hides the window, so it can be opened again. monitor_ doubles as the open flag
 * that FollowMonitors checks. New text, lines and sizes lead to Fit, which sets the fonts for the
 * room there is.
 */
#include "AudienceView.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "FullScreenView.h"
#include "StageView.h"
#include "widgets/DigitsLabel.h"
#include "widgets/Looks.h"
#include "widgets/ShrinkingLabel.h"

namespace {

// A frameless window above the others that the window system never gives the keyboard to, and
// that has no taskbar button of its own: the operator's window is the program's.
constexpr Qt::WindowFlags kFlags =
    Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus;

QLabel* AddLabel(QLabel* label, const char* name, bool bold) {
    label->setObjectName(QString::fromUtf8(name));
    QFont font = looks::YaHei();
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

} // namespace

AudienceView::AudienceView() : QWidget(nullptr, kFlags) {
    setObjectName(QStringLiteral("frmAudience"));
    setWindowTitle(QStringLiteral("Tarvik 观众屏幕")); // the audience's screen
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false); // the operator's window ends the program
    setAutoFillBackground(true);
    lblTitle = AddLabel(new ShrinkingLabel(this), "lblTitle", true);
    lblTime = AddLabel(new DigitsLabel(this), "lblTime", true);
    lblTime->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    lblEnd = AddLabel(new ShrinkingLabel(this), "lblEnd", false);
    // The gap to the screen's edge is inside the labels, not in the layout, so a hidden line takes
    // its gap with it.
    lblTitle->setContentsMargins(0, FullScreenView::kLineEdge, 0, 0);
    lblEnd->setContentsMargins(0, 0, 0, FullScreenView::kLineEdge);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (QLabel* label : {lblTitle, lblTime, lblEnd})
        column->addWidget(label);
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] { FollowMonitors(); });
}

QList<QScreen*> AudienceView::Monitors() {
    QList<QScreen*> monitors = QGuiApplication::screens();
    // With screens A and B and B the primary, this gives B, A. Without a primary screen removeOne
    // finds nothing, and the list stays as it was with no null in front.
    if (QScreen* primary = QGuiApplication::primaryScreen(); monitors.removeOne(primary))
        monitors.prepend(primary);
    return monitors;
}

QScreen* AudienceView::Chosen(std::uint32_t audience) {
    const QList<QScreen*> monitors = Monitors();
    // Without an index the result is null, which must not reach Open: it reads the monitor's
    // geometry.
    const auto index = tarvik::AudienceMonitor(audience, static_cast<std::size_t>(monitors.size()));
    return index ? monitors.at(static_cast<qsizetype>(*index)) : nullptr;
}

void AudienceView::Open(QScreen* monitor) {
    // Set before the window is moved: on a second Open the move may signal screenChanged, and
    // FollowMonitors compares the window's screen with monitor_.
    monitor_ = monitor;
    setScreen(monitor);
    setGeometry(monitor->geometry());
    // Not showFullScreen(), which would also ask for the keyboard.
    setWindowState(Qt::WindowFullScreen);
    show();
    // The window handle is sure to exist only after show(), and opening the same window again must
    // not connect it twice.
    if (QWindow* window = windowHandle())
        connect(window, &QWindow::screenChanged, this, &AudienceView::FollowMonitors,
                Qt::UniqueConnection);
    Fit();
}

void AudienceView::Close() {
    // Cleared before hiding, so that a FollowMonitors called meanwhile returns at once.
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

void AudienceView::ShowDigits(const QString& text) {
    if (text == lblTime->text())
        return;
    // True for shorter text as well: going from 9 characters to 8 lets the digits grow back, while
    // a tick of equal length skips the fitting.
    const bool longer = text.size() != lblTime->text().size();
    lblTime->setText(text);
    if (longer)
        Fit();
}

void AudienceView::ShowEndTime(const QString& text) {
    if (text != lblEnd->text())
        lblEnd->setText(text);
}

void AudienceView::ShowTitle(const QString& title, bool titleLine, bool endLine) {
    lblTitle->setText(title);
    lblTitle->setVisible(titleLine);
    lblEnd->setVisible(endLine);
    // Showing or hiding a line also changes the height left to the digits.
    Fit();
}

void AudienceView::Paint(const QColor& background, const QColor& digits, const QColor& lines) {
    looks::SetColour(this, QPalette::Window, background);
    looks::SetColour(lblTime, QPalette::WindowText, digits);
    looks::SetColour(lblTitle, QPalette::WindowText, lines);
    looks::SetColour(lblEnd, QPalette::WindowText, lines);
}

void AudienceView::Describe(const QString& stage) {
    lblTime->setAccessibleDescription(stage);
}

void AudienceView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void AudienceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Fit();
}

void AudienceView::Fit() {
    looks::FitFont(lblTime, FullScreenView::kFullScreenPoints);
    looks::FitFont(lblTitle, FullScreenView::kTitlePoints);
    looks::FitFont(lblEnd, FullScreenView::kEndPoints);
}
