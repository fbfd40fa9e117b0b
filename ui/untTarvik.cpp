#include "untTarvik.h"

#include <QDateTime>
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
#include <stdexcept>

#include "AudienceView.h"
#include "EndFlash.h"
#include "ErrorReport.h"
#include "FullScreenView.h"
#include "KeyPreview.h"
#include "ScreenAwake.h"
#include "SecondTimer.h"
#include "SoundCues.h"
#include "StageView.h"
#include "TarvikApplication.h"
#include "TaskbarProgress.h"
#include "ini/IniFile.h"
#include "untSetting.h"
#include "widgets/DigitsLabel.h"
#include "widgets/Looks.h"
#include "widgets/RelativePanel.h"
#include "widgets/ShrinkingLabel.h"
#include "widgets/SpeedButton.h"

TfrmTarvik* frmTarvik = nullptr;

namespace {

constexpr QSize kDesignClient(425, 185);
constexpr QSize kTimeMinimum(420, 120);
constexpr int kBarHeight = 65;
// The sound module loads this long after the first paint, once the desktop has shown the window.
constexpr int kSoundAfterDrawnMs = 300;

// A sizeable window with a title bar that offers minimize and close but not maximize.
constexpr Qt::WindowFlags kWindowFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A line of the room's in full screen, in the window's colour, with room between it and the
// screen's edge.
QLabel* AddLine(QWidget* window, const char* name, bool bold) {
    constexpr int kEdge = FullScreenView::kLineEdge;
    auto* line = new ShrinkingLabel(window);
    line->setContentsMargins(0, bold ? kEdge : 0, 0, bold ? 0 : kEdge);
    line->setObjectName(QString::fromUtf8(name));
    QFont font = looks::YaHei();
    font.setBold(bold);
    line->setFont(font);
    line->setAlignment(Qt::AlignCenter);
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // the width is the window's
    return line;
}

// The minute keys, on either keyboard, with Shift or without: +1 for a minute more, -1 for one
// less, 0 for any other key.
int MinuteKey(int key) {
    switch (key) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return 1;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        return -1;
    default:
        return 0;
    }
}

} // namespace

TfrmTarvik::TfrmTarvik(tarvik::ConfigFiles configFiles, std::optional<std::string> firstArgument,
                       QWidget* parent, tarvik::Countdown::Clock clock)
    : QWidget(parent), configFiles_(std::move(configFiles)),
      firstArgument_(std::move(firstArgument)) {
    BuildControls();
    ConnectEngine(std::move(clock));
    WireEvents();
    FormCreate();
    CentreOnDesktop();
}

TfrmTarvik::~TfrmTarvik() {
    audience_.reset();
    if (frmSetting == dialog_)
        frmSetting = nullptr;
    if (frmTarvik == this)
        frmTarvik = nullptr;
}

void TfrmTarvik::BuildControls() {
    setWindowTitle(QStringLiteral("Tarvik"));
    setWindowIcon(looks::MainIcon());
    setWindowFlags(kWindowFlags);
    setAutoFillBackground(true);

    lblTime = new DigitsLabel(QStringLiteral("00:00:00"), this);
    QFont digits = looks::YaHei();
    digits.setBold(true);
    lblTime->setFont(digits);
    lblTime->setAlignment(Qt::AlignCenter);
    lblTime->setAutoFillBackground(true);
    lblTime->setMinimumSize(kTimeMinimum);
    lblTime->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    RelativePanel1 = new RelativePanel(this);
    RelativePanel1->setFixedHeight(kBarHeight);
    RelativePanel1->setCursor(Qt::PointingHandCursor);
    btnAbout = AddButton("关于", "关于我们", "about");
    btnSetting = AddButton("设置", "设置时长和外观", "setting");
    btnStart = AddButton(nullptr, "开始或暂停计时", nullptr);
    btnReset = AddButton("重置", "复位时间", "reset");
    btnClose = AddButton("退出", "退出程序", "close");
    RelativePanel1->SetRow({btnAbout, btnSetting, btnStart, btnReset, btnClose}, btnStart);
    lblTitle = AddLine(this, "lblTitle", true);
    lblEnd = AddLine(this, "lblEnd", false);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(lblTitle);
    column->addWidget(lblTime);
    column->addWidget(lblEnd);
    column->addWidget(RelativePanel1);
    view_ = std::make_unique<FullScreenView>(this, lblTime, RelativePanel1, lblTitle, lblEnd);
    view_->SetDigitPoints(FullScreenView::kNormalPoints);

    resize(kDesignClient);
}

SpeedButton* TfrmTarvik::AddButton(const char* caption, const char* hint, const char* picture) {
    auto* button = new SpeedButton(RelativePanel1);
    if (caption)
        button->setText(QString::fromUtf8(caption));
    button->setToolTip(QString::fromUtf8(hint));
    if (picture)
        button->setIcon(looks::ButtonPicture(picture));
    return button;
}

void TfrmTarvik::ConnectEngine(tarvik::Countdown::Clock clock) {
    Timer1 = new SecondTimer(this, clock);
    flash_ = new EndFlash(this, clock);
    connect(flash_, &EndFlash::changed, this, [this] { PaintColours(); });
    engine_ = std::make_unique<tarvik::Countdown>(Config, std::move(clock));
    tarvik::CountdownHooks& hooks = engine_->hooks;
    taskbar_ = new TaskbarProgress(this);
    awake_ = new ScreenAwake(this);
    hooks.Changed = [this](const tarvik::Snapshot& now) { ShowCountdown(now); };
    hooks.EnableTimer = [this](bool on) {
        if (!on) {
            Timer1->stop();
            return;
        }
        if (!Timer1->start())
            throw std::runtime_error("Not enough timers available");
    };
    Sounds = new SoundCues(this);
    hooks.PlayCue = [this](std::string_view cue) { Sounds->Play(cue); };
    hooks.ExpectCue = [this] { Sounds->Prepare(); };
    hooks.ToggleFullScreen = [this] { lblTimeDblClick(); };
    engine_->Stop(); // the Start button's first look
}

void TfrmTarvik::ShowCountdown(const tarvik::Snapshot& now) {
    const QString text = QString::fromStdString(now.Text());
    if (text != lblTime->text()) {
        lblTime->setText(text);
        view_->TextChanged();
    }
    if (audience_)
        audience_->ShowDigits(text);
    if (now.stage != shownStage_) {
        shownStage_ = now.stage;
        PaintColours();
        lblTime->setAccessibleDescription(Text(tarvik::StageName(now.stage)));
        if (audience_)
            audience_->Describe(lblTime->accessibleDescription());
    }
    FollowFlash(now);
    ShowEndTime(now);
    btnStart->Tag = now.RunFlag();
    const QString caption = Text(now.StartCaption());
    if (caption != btnStart->text()) { // not on a tick: a new icon lays the bar out again
        btnStart->setText(caption);
        btnStart->setIcon(StartPicture(now.StartPicture()));
    }
    taskbar_->Show(tarvik::TaskbarStateOf(now));
    awake_->Follow(now);
}

void TfrmTarvik::FollowFlash(const tarvik::Snapshot& now) {
    if (now.timeUp && !shownTimeUp_ && Config.Flash)
        flash_->Start();
    else if (!now.timeUp)
        flash_->Stop();
    shownTimeUp_ = now.timeUp;
}

void TfrmTarvik::ShowEndTime(const tarvik::Snapshot& now) {
    // A tick on time takes a second off the time left and adds one to the clock: the end stays
    // where it was, and the local clock is not read (its time zone costs more than a tick).
    const bool onTime = endFor_ && now.phase == tarvik::Phase::Running &&
                        endFor_->phase == tarvik::Phase::Running &&
                        now.remaining + 1 == endFor_->remaining &&
                        (now.remaining < 60) == (endFor_->remaining < 60);
    endFor_ = now;
    if (onTime)
        return;
    QString text;
    if (tarvik::ShowsEndTime(now, Config)) {
        // The local clock's own arithmetic: a change to or from summer time is in it.
        const QTime end = QDateTime::currentDateTime().addSecs(now.remaining).time();
        text = Text(tarvik::EndTimeText(
            static_cast<std::uint32_t>(end.msecsSinceStartOfDay() / 1000), now.remaining));
    }
    if (text != lblEnd->text())
        lblEnd->setText(text);
    if (audience_)
        audience_->ShowEndTime(text);
}

tarvik::Snapshot TfrmTarvik::Countdown() const {
    return engine_->Now();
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
    wire(Timer1, &SecondTimer::timeout, &TfrmTarvik::Timer1Timer);
    // Told as the design tells a timer refused at Start; the Start button keeps its pause look
    // and the next press stops cleanly.
    connect(Timer1, &SecondTimer::refused, this, [] {
        TarvikApplication::ShowException(QStringLiteral("Not enough timers available"));
    });
    connect(this, &TfrmTarvik::Drawn, this, [this] {
        // Coarse: on Windows a precise timer is a multimedia one, which raises the whole
        // system's timer resolution while it waits.
        QTimer::singleShot(kSoundAfterDrawnMs, Qt::CoarseTimer, this, [this] { PrepareSound(); });
    });
    connect(this, &TfrmTarvik::Drawn, this, [this] { SettingDialog(); });
    // After the other work of the first paint: the box waits in an event loop of its own.
    connect(this, &TfrmTarvik::Drawn, this,
            [this] { QTimer::singleShot(0, this, [this] { TellUnreadConfig(); }); });
    lblTime->installEventFilter(this);
    lblTitle->installEventFilter(this);
    new KeyPreview(this, [this](const QKeyEvent& key) { return PreviewKey(key); });
}

void TfrmTarvik::FormCreate() {
    const std::filesystem::path file = tarvik::FileToRead(configFiles_);
    tarvik::FileRead read = tarvik::FileRead::Done;
    Apply(tarvik::ResolveStartup(file, firstArgument_, &read));
    if (tarvik::Unread(read))
        unreadConfig_ =
            QString::fromStdString(tarvik::UnreadConfigText(read, tarvik::PathText(file)));
}

void TfrmTarvik::TellUnreadConfig() {
    if (!unreadConfig_)
        return;
    const QString text = *unreadConfig_;
    unreadConfig_.reset();
    TarvikApplication::ShowException(text);
}

void TfrmTarvik::Apply(const tarvik::Settings& chosen) {
    Config = chosen;
    PaintColours();
    ShowTitle();
    engine_->Reload();
    PrepareSound();
}

void TfrmTarvik::PrepareSound() {
    if (drawn_ && Config.EnableSound)
        Sounds->Start();
}

const QIcon& TfrmTarvik::StartPicture(std::string_view name) {
    auto found = startPictures_.find(name);
    if (found == startPictures_.end())
        found = startPictures_.emplace(std::string(name), looks::ButtonPicture(name)).first;
    return found->second;
}

QString TfrmTarvik::FormatTime(std::uint32_t seconds) {
    return QString::fromStdString(tarvik::Countdown::FormatTime(seconds));
}

void TfrmTarvik::StopTimer() {
    engine_->Stop();
}

void TfrmTarvik::btnStartClick() {
    engine_->StartOrPause();
}

void TfrmTarvik::btnResetClick() {
    engine_->Reset();
}

void TfrmTarvik::Timer1Timer() {
    engine_->Tick();
}

void TfrmTarvik::btnCloseClick() {
    close();
}

void TfrmTarvik::lblTimeDblClick() {
    if (audience_ && audience_->IsOpen()) {
        audience_->Close();
        return;
    }
    if (QScreen* monitor = AudienceView::Chosen(Config.Audience); monitor && !IsFullScreen()) {
        OpenAudience(monitor);
        return;
    }
    view_->Toggle(Config.HideTool);
}

void TfrmTarvik::OpenAudience(QScreen* monitor) {
    if (!audience_) {
        audience_ = std::make_unique<AudienceView>();
        connect(audience_.get(), &AudienceView::doubleClicked, this,
                [this] { TarvikApplication::Guard([this] { lblTimeDblClick(); }); });
    }
    audience_->ShowTitle(lblTitle->text(), !lblTitle->text().isEmpty(), Config.ShowEnd);
    audience_->ShowDigits(lblTime->text());
    audience_->ShowEndTime(lblEnd->text());
    audience_->Describe(lblTime->accessibleDescription());
    PaintColours();
    audience_->Open(monitor);
}

AudienceView* TfrmTarvik::Audience() const {
    return audience_ && audience_->IsOpen() ? audience_.get() : nullptr;
}

void TfrmTarvik::FormKeyUp(int key, Qt::KeyboardModifiers) {
    if (key == Qt::Key_Escape)
        lblTimeDblClick();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (IsFullScreen() || Audience()))
        btnStartClick();
    if (const int minute = MinuteKey(key))
        engine_->MoveMinute(minute > 0);
}

bool TfrmTarvik::PreviewKey(const QKeyEvent& key) {
    TarvikApplication::Guard([&] { FormKeyUp(key.key(), key.modifiers()); });
    // Esc and Enter go no further: a switched view may move the focus, and the key must not be
    // taken a second time where it lands. Nor do the minute keys, which are the window's.
    const int code = key.key();
    return code == Qt::Key_Escape || code == Qt::Key_Return || code == Qt::Key_Enter ||
           MinuteKey(code) != 0;
}

void TfrmTarvik::btnAboutClick() {
    QMessageBox box(QMessageBox::Information, QStringLiteral("关于"),
                    QStringLiteral("名称：Tarvik                    \n\n作者：Brakmoor"),
                    QMessageBox::Ok, this);
    box.setFont(looks::YaHei());
    box.exec();
}

void TfrmTarvik::btnSettingClick() {
    TellUnreadConfig();
    SetStayOnTop(false);
    const auto onTopAgain = qScopeGuard([this] { SetStayOnTop(true); });
    StopTimer();
    const std::optional<tarvik::Settings> chosen = SettingDialog().Ask(Config);
    if (!chosen)
        return;
    Apply(*chosen);
    tarvik::SaveSettings(configFiles_, Config);
}

bool TfrmTarvik::IsFullScreen() const {
    return view_->IsFullScreen();
}

TfrmSetting& TfrmTarvik::SettingDialog() {
    if (!dialog_) {
        dialog_ = new TfrmSetting(this);
        frmSetting = dialog_;
    }
    return *dialog_;
}

bool TfrmTarvik::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lblTime && event->type() == QEvent::Paint && !drawn_) {
        // After this paint, and after the window system has the picture: its requests wait in
        // a buffer until the event loop next goes idle, and the work that follows is not short.
        drawn_ = true;
        QTimer::singleShot(0, this, [this] {
            // The window system has put its frame round the window by now: centre the frame,
            // not only the client area as could be done before it was shown. Not inside the
            // paint: a move there may ask for a repaint of the window being painted. A key may
            // have taken it to full screen meanwhile, which a move would undo.
            if (!IsFullScreen())
                CentreOnDesktop();
            QGuiApplication::sync();
            emit Drawn();
        });
    } else if (watched == lblTime && event->type() == QEvent::Resize) {
        view_->Resized();
    } else if (watched == lblTitle && event->type() == QEvent::Resize) {
        view_->TitleChanged();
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

void TfrmTarvik::PaintColours() {
    QColor background = looks::ToQColor(Config.BGColor);
    QColor digits = looks::ToQColor(tarvik::DigitColour(shownStage_, Config));
    QColor lines = looks::ToQColor(Config.FColor);
    if (flash_->Lit()) { // the texts in the background's colour, to be read on the urgent one
        digits = lines = background;
        background = looks::ToQColor(Config.UrgentColor);
    }
    // The time display and the bar are painted in the window's colour, so they follow it.
    looks::SetColour(this, QPalette::Window, background);
    looks::SetColour(lblTime, QPalette::WindowText, digits);
    for (QLabel* line : {lblTitle, lblEnd})
        looks::SetColour(line, QPalette::WindowText, lines);
    if (audience_)
        audience_->Paint(background, digits, lines);
}

void TfrmTarvik::ShowTitle() {
    const QString title = QString::fromStdString(Config.Title);
    setWindowTitle(Text(tarvik::WindowTitle(Config.Title)));
    if (title != lblTitle->text()) {
        lblTitle->setText(title);
        view_->TitleChanged();
    }
    view_->ShowLines(!title.isEmpty(), Config.ShowEnd);
    if (audience_) {
        audience_->ShowTitle(title, !title.isEmpty(), Config.ShowEnd);
        // Another monitor chosen, or none: the view on the old one closes.
        if (audience_->IsOpen() && AudienceView::Chosen(Config.Audience) != audience_->screen())
            audience_->Close();
    }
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
