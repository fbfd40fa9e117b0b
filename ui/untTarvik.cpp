#include "untTarvik.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "DurationFields.h"
#include "Looks.h"
#include "RelativePanel.h"
#include "SoundCues.h"
#include "SpeedButton.h"
#include "SpinEdit.h"
#include "TarvikApplication.h"
#include "untSetting.h"

TfrmTarvik* frmTarvik = nullptr;

namespace {

constexpr QSize kDesignClient(425, 185);
constexpr QSize kTimeMinimum(420, 120);
constexpr int kBarHeight = 65;
constexpr int kDigitPoints = 72;
constexpr int kFullScreenDigitPoints = 120;

// A sizeable window with a title bar that offers minimize and close but not maximize.
constexpr Qt::WindowFlags kWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;

// With TARVIK_TRACE naming a file, each start, pause and tick is appended to it with the time
// of the monotonic clock in nanoseconds; the benchmark reads the tick times from there.
void Trace(const char* event) {
    static std::FILE* const file = [] {
        const char* path = std::getenv("TARVIK_TRACE");
        return path ? std::fopen(path, "a") : nullptr;
    }();
    if (!file)
        return;
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    std::fprintf(file, "%lld %s\n", static_cast<long long>(std::chrono::nanoseconds(now).count()),
                 event);
    std::fflush(file);
}

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

} // namespace

TfrmTarvik::TfrmTarvik(std::filesystem::path configFile, std::optional<std::string> firstArgument,
                       QWidget* parent)
    : QWidget(parent), configFile_(std::move(configFile)),
      firstArgument_(std::move(firstArgument)) {
    BuildControls();
    ConnectEngine();
    WireEvents();
    FormCreate();
    CentreOnDesktop();
}

TfrmTarvik::~TfrmTarvik() = default;

void TfrmTarvik::BuildControls() {
    setWindowTitle(QStringLiteral("Tarvik"));
    setWindowIcon(looks::MainIcon());
    setWindowFlags(kWindowFlags);
    setAutoFillBackground(true);

    lblTime = new QLabel(QStringLiteral("00:00:00"), this);
    QFont digits = looks::YaHei();
    digits.setBold(true);
    lblTime->setFont(digits);
    SetDigitPoints(kDigitPoints);
    lblTime->setAlignment(Qt::AlignCenter);
    lblTime->setAutoFillBackground(true);
    lblTime->setMinimumSize(kTimeMinimum);
    lblTime->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    RelativePanel1 = new RelativePanel(this);
    RelativePanel1->setFixedHeight(kBarHeight);
    RelativePanel1->setCursor(Qt::PointingHandCursor);
    btnAbout = AddButton("关于", "关于我们", "about");
    btnSetting = AddButton("设置", "设置时长和外观", "setting");
    btnStart = AddButton("开始", "开始或暂停计时", "play");
    btnReset = AddButton("重置", "复位时间", "reset");
    btnClose = AddButton("退出", "退出程序", "close");
    RelativePanel1->SetRow({btnAbout, btnSetting, btnStart, btnReset, btnClose}, btnStart);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(lblTime);
    column->addWidget(RelativePanel1);

    Timer1 = new QTimer(this);
    Timer1->setInterval(1000);
    // The default coarse timer may fire tens of milliseconds early or late; a clock must not.
    Timer1->setTimerType(Qt::PreciseTimer);

    resize(kDesignClient);
}

SpeedButton* TfrmTarvik::AddButton(const char* caption, const char* hint, const char* picture) {
    auto* button = new SpeedButton(RelativePanel1);
    button->setText(QString::fromUtf8(caption));
    button->setToolTip(QString::fromUtf8(hint));
    button->setIcon(looks::Bitmap(picture));
    return button;
}

void TfrmTarvik::ConnectEngine() {
    engine_ = std::make_unique<tarvik::Countdown>(*this, btnStart->Tag);
    tarvik::CountdownHooks& hooks = engine_->hooks;
    hooks.ShowTime = [this](std::string_view text) { lblTime->setText(Text(text)); };
    hooks.SetStartCaption = [this](std::string_view caption) { btnStart->setText(Text(caption)); };
    hooks.SetStartPicture = [this](std::string_view name) {
        btnStart->setIcon(looks::Bitmap(name));
    };
    hooks.EnableTimer = [this](bool on) {
        if (!on) {
            Timer1->stop();
            return;
        }
        Timer1->start();
        if (Timer1->timerId() <= 0)
            throw std::runtime_error("Not enough timers available");
    };
    Sounds = new SoundCues(this);
    hooks.PlayCue = [this](std::string_view cue) { Sounds->Play(cue); };
    hooks.ToggleFullScreen = [this] { lblTimeDblClick(); };
}

void TfrmTarvik::WireEvents() {
    auto wire = [this](auto* sender, auto signal, void (TfrmTarvik::*handler)()) {
        connect(sender, signal, this,
                [this, handler] { TarvikApplication::Guard([&] { (this->*handler)(); }); });
    };
    wire(btnStart, &SpeedButton::clicked, &TfrmTarvik::btnStartClick);
    wire(btnReset, &SpeedButton::clicked, &TfrmTarvik::btnResetClick);
    wire(btnClose, &SpeedButton::clicked, &TfrmTarvik::btnCloseClick);
    wire(btnAbout, &SpeedButton::clicked, &TfrmTarvik::btnAboutClick);
    wire(btnSetting, &SpeedButton::clicked, &TfrmTarvik::btnSettingClick);
    wire(RelativePanel1, &RelativePanel::doubleClicked, &TfrmTarvik::lblTimeDblClick);
    wire(Timer1, &QTimer::timeout, &TfrmTarvik::Timer1Timer);
    connect(this, &TfrmTarvik::Drawn, Sounds, &SoundCues::Start);
    lblTime->installEventFilter(this);
    qApp->installEventFilter(this);
}

void TfrmTarvik::FormCreate() {
    static_cast<tarvik::Settings&>(*this) = tarvik::ResolveStartup(configFile_, firstArgument_);
    SetBackgroundColour(looks::ToQColor(BGColor));
    SetDigitColour(looks::ToQColor(FColor));
    tarvik::Remaining = Tarvik;
    lblTime->setText(FormatTime(tarvik::Remaining));
}

QString TfrmTarvik::FormatTime(std::uint32_t seconds) {
    return QString::fromStdString(tarvik::Countdown::FormatTime(seconds));
}

void TfrmTarvik::StopTimer() {
    engine_->StopTimer();
}

void TfrmTarvik::btnStartClick() {
    engine_->btnStartClick();
    Trace(btnStart->Tag ? "start" : "pause");
}

void TfrmTarvik::btnResetClick() {
    engine_->btnResetClick();
}

void TfrmTarvik::Timer1Timer() {
    Trace("tick");
    engine_->Timer1Timer();
}

void TfrmTarvik::btnCloseClick() {
    close();
}

void TfrmTarvik::lblTimeDblClick() {
    // The full-screen state is the border-less view: the system drops the frame and title bar
    // for it, and gives them back, with the earlier size and place, in the normal state.
    if (IsMaximized()) {
        SetDigitPoints(kDigitPoints);
        showNormal();
        RelativePanel1->show();
    } else {
        SetDigitPoints(kFullScreenDigitPoints);
        showFullScreen();
        if (HideTool)
            RelativePanel1->hide();
    }
}

void TfrmTarvik::FormKeyUp(int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Escape)
        lblTimeDblClick();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && IsMaximized())
        btnStartClick();
}

void TfrmTarvik::btnAboutClick() {
    QMessageBox box(QMessageBox::Information, QStringLiteral("关于"),
                    QStringLiteral("名称：Tarvik                    \n\n作者：Brakmoor"),
                    QMessageBox::Ok, this);
    box.exec();
}

void TfrmTarvik::btnSettingClick() {
    SetStayOnTop(false);
    const auto onTopAgain = qScopeGuard([this] { SetStayOnTop(true); });
    StopTimer();
    if (!frmSetting)
        emit DialogNeeded(); // pressed before the window had finished its first picture
    TfrmSetting& dialog = *frmSetting;
    TfrmSetting::SetFill(dialog.lblBGclr, BackgroundColour());
    TfrmSetting::SetFill(dialog.lblFontClr, DigitColour());
    TfrmSetting::SetFill(dialog.lblPreview, BackgroundColour());
    TfrmSetting::SetTextColour(dialog.lblPreview, DigitColour());
    dialog.ckQuitFull->setChecked(QuitFull);
    dialog.ckHideTool->setChecked(HideTool);
    dialog.ckSound->setChecked(EnableSound);
    if (dialog.exec() != QDialog::Accepted)
        return;
    SetBackgroundColour(TfrmSetting::Fill(dialog.lblBGclr));
    BGColor = looks::FromQColor(BackgroundColour());
    SetDigitColour(TfrmSetting::Fill(dialog.lblFontClr));
    FColor = looks::FromQColor(DigitColour());
    Tarvik = tarvik::DurationOf(dialog.seHour->Value(), dialog.seMinute->Value(),
                                dialog.seSecond->Value());
    tarvik::Remaining = Tarvik;
    QuitFull = dialog.ckQuitFull->isChecked();
    HideTool = dialog.ckHideTool->isChecked();
    EnableSound = dialog.ckSound->isChecked();
    lblTime->setText(FormatTime(tarvik::Remaining));
    tarvik::SaveSettings(configFile_, *this);
}

bool TfrmTarvik::IsMaximized() const {
    return windowState().testFlag(Qt::WindowFullScreen);
}

bool TfrmTarvik::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        // Each key is taken once, where it is first delivered: to the control with the focus,
        // or to the window when none has it.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QObject* first = focusWidget() ? static_cast<QObject*>(focusWidget()) : this;
        if (watched == first && !key->isAutoRepeat()) {
            TarvikApplication::Guard([&] { FormKeyUp(key->key(), key->modifiers()); });
            // Esc and Enter go no further: a switched view may move the focus, and the key must
            // not be taken a second time where it lands.
            const int code = key->key();
            return code == Qt::Key_Escape || code == Qt::Key_Return || code == Qt::Key_Enter;
        }
    } else if (watched == lblTime && event->type() == QEvent::Paint && !drawn_) {
        // After this paint, and after the window system has the picture: its requests wait in
        // a buffer until the event loop next goes idle, and the work that follows is not short.
        drawn_ = true;
        // The window system has put its frame round the window by now: centre the frame, not
        // only the client area as could be done before it was shown.
        CentreOnDesktop();
        QTimer::singleShot(0, this, [this] {
            QGuiApplication::sync();
            emit Drawn();
        });
    } else if (watched == lblTime && event->type() == QEvent::MouseButtonDblClick) {
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            TarvikApplication::Guard([this] { lblTimeDblClick(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

QColor TfrmTarvik::BackgroundColour() const {
    return looks::Colour(this, QPalette::Window);
}

QColor TfrmTarvik::DigitColour() const {
    return looks::Colour(lblTime, QPalette::WindowText);
}

void TfrmTarvik::SetBackgroundColour(const QColor& colour) {
    // The time display and the bar are painted in the window's colour, so they follow it.
    looks::SetColour(this, QPalette::Window, colour);
}

void TfrmTarvik::SetDigitColour(const QColor& colour) {
    looks::SetColour(lblTime, QPalette::WindowText, colour);
}

void TfrmTarvik::SetDigitPoints(int points) {
    QFont digits = lblTime->font();
    digits.setPointSize(points);
    lblTime->setFont(digits);
}

void TfrmTarvik::SetStayOnTop(bool on) {
    // Straight to the window system: changing the widget's own flags would hide the window.
    overrideWindowFlags(windowFlags().setFlag(Qt::WindowStaysOnTopHint, on));
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, on);
}

void TfrmTarvik::CentreOnDesktop() {
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where)
        return;
    const QRect desktop = where->virtualGeometry();
    // Before the window is shown the frame is not known, and this is the client area's size.
    const QSize outer = frameGeometry().size();
    const int x = desktop.x() + (desktop.width() - outer.width()) / 2;
    const int y = desktop.y() + (desktop.height() - outer.height()) / 2;
    // Places the frame's top-left corner, before and after the window is shown alike.
    move(std::max(x, desktop.x()), std::max(y, desktop.y()));
}
