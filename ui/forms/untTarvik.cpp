#include "untTarvik.h"

#include <QCloseEvent>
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
#include <utility>

#include "ErrorReport.h"
#include "FullScreenSwitch.h"
#include "KeyPreview.h"
#include "RemotePanel.h"
#include "TarvikApplication.h"
#include "desktop/SoundCues.h"
#include "desktop/SystemWallClock.h"
#include "faces/AudienceView.h"
#include "faces/CountdownFace.h"
#include "ini/IniFile.h"
#include "remote/RemoteKeys.h"
#include "remote/RemoteLoader.h"
#include "session/CountdownSession.h"
#include "untSetting.h"
#include "widgets/Looks.h"
#include "widgets/RelativePanel.h"
#include "widgets/RemoteMark.h"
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
                       QWidget* parent, tarvik::Countdown::Clock clock,
                       std::optional<tarvik::WallClock> wall)
    : QWidget(parent), configFiles_(std::move(configFiles)),
      firstArgument_(std::move(firstArgument)) {
    BuildControls();
    const tarvik::WallClock wallClock = wall ? std::move(*wall) : SystemWallClock();
    ConnectSession(clock, wallClock);
    ConnectRemote(std::move(clock), wallClock);
    WireEvents();
    FormCreate();
    PlaceOnDesktop();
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

    Face = new CountdownFace(this);
    lblTime = Face->lblTime;
    lblTitle = Face->lblTitle;
    lblEnd = Face->lblEnd;
    lblTime->setMinimumSize(kTimeMinimum);

    RelativePanel1 = new RelativePanel(this);
    RelativePanel1->setFixedHeight(kBarHeight);
    RelativePanel1->setCursor(Qt::PointingHandCursor);
    btnAbout = AddButton("关于", "关于我们", "about");
    btnSetting = AddButton("设置", "设置时长和外观", "setting");
    btnStart = AddButton(nullptr, "开始或暂停计时", nullptr);
    btnReset = AddButton("重置", "复位时间", "reset");
    btnClose = AddButton("退出", "退出程序", "close");
    RelativePanel1->SetRow({btnAbout, btnSetting, btnStart, btnReset, btnClose}, btnStart);
    markRemote = new RemoteMark(RelativePanel1);
    markRemote->hide(); // shown only while the remote listens
    RelativePanel1->SetCorner(markRemote);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(Face);
    column->addWidget(RelativePanel1);
    view_ = std::make_unique<FullScreenSwitch>(this, Face, RelativePanel1);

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

void TfrmTarvik::ConnectSession(tarvik::Countdown::Clock clock, tarvik::WallClock wall) {
    Session = new CountdownSession(this, std::move(clock), std::move(wall));
    Timer1 = Session->Timer();
    Sounds = Session->Sounds();
    connect(Session, &CountdownSession::changed, this,
            [this](const tarvik::Snapshot& now, const tarvik::RoomFace& face) {
                ShowCountdown(now, face);
            });
    connect(Session, &CountdownSession::endSwitch, this, [this] { lblTimeDblClick(); });
    connect(Session, &CountdownSession::examTrouble, this, &TfrmTarvik::TellExamTrouble);
    // Told as the design tells a timer refused at Start; the Start button keeps its pause look
    // and the next press stops cleanly.
    connect(Session, &CountdownSession::timerRefused, this, [] {
        TarvikApplication::ShowException(QStringLiteral("Not enough timers available"));
    });
    StopTimer(); // the Start button's first look
}

void TfrmTarvik::ConnectRemote(tarvik::Countdown::Clock clock, tarvik::WallClock wall) {
    RemoteLoader::Window window;
    window.newDuration = [this](std::uint32_t seconds) {
        tarvik::Settings chosen = Config;
        chosen.Tarvik = seconds;
        Apply(chosen);
        return SaveForRemote();
    };
    window.saveTokens = [this](const std::string& control, const std::string& view) {
        Config.ControlToken = control;
        Config.ViewToken = view;
        return SaveForRemote();
    };
    Remote = new RemoteLoader(Session, std::move(clock), std::move(wall), std::move(window), this);
    connect(Remote, &RemoteLoader::failed, this, [this](const QString& text) {
        ShowRemoteMark();
        // After the handler that asked: the box waits in an event loop of its own.
        QTimer::singleShot(0, this, [text] { TarvikApplication::ShowException(text); });
    });
}

QString TfrmTarvik::SaveForRemote() {
    if (unreadConfig_)
        return *unreadConfig_;
    try {
        tarvik::SaveSettings(configFiles_, Config);
    } catch (const tarvik::IniFileError& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}

void TfrmTarvik::ShowCountdown(const tarvik::Snapshot& now, const tarvik::RoomFace& face) {
    Face->Show(face);
    btnStart->Tag = now.RunFlag();
    const QString caption = Text(now.StartCaption());
    if (caption != btnStart->text()) { // not on a tick: a new icon lays the bar out again
        btnStart->setText(caption);
        btnStart->setIcon(StartPicture(now.StartPicture()));
    }
    // The toolkit takes "[*]" in a title for the modified mark; doubled, it is shown as it is.
    const QString title = Text(tarvik::WindowTitle(face.title))
                              .replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    if (title != windowTitle())
        setWindowTitle(title);
}

tarvik::Snapshot TfrmTarvik::Countdown() const {
    return Session->Now();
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
    wire(Face, &CountdownFace::doubleClicked, &TfrmTarvik::lblTimeDblClick);
    // The links window beside the control window: the count-down goes on meanwhile.
    connect(markRemote, &RemoteMark::clicked, this, [this] {
        TarvikApplication::Guard([this] {
            if (RemoteService* service = Remote->Service())
                service->ShowLinks(this);
        });
    });
    connect(this, &TfrmTarvik::Drawn, this, [this] {
        // Coarse: on Windows a precise timer is a multimedia one, which raises the whole
        // system's timer resolution while it waits.
        QTimer::singleShot(kSoundAfterDrawnMs, Qt::CoarseTimer, this,
                           [this] { Session->AllowSound(); });
    });
    connect(this, &TfrmTarvik::Drawn, this, [this] { SettingDialog(); });
    connect(this, &TfrmTarvik::Drawn, this, [this] {
        QTimer::singleShot(0, this, [this] {
            Remote->Allow();
            ShowRemoteMark();
        });
    });
    // After the other work of the first paint: the box waits in an event loop of its own.
    connect(this, &TfrmTarvik::Drawn, this,
            [this] { QTimer::singleShot(0, this, [this] { TellUnreadConfig(); }); });
    connect(this, &TfrmTarvik::Drawn, this, [this] {
        for (const QString& text : std::exchange(examTrouble_, {}))
            TellExamTrouble(text);
        // An exam resumed after a crash or a power cut is the room's again at once: its board
        // shows in full screen (or on the audience's monitor), as nobody may be at the laptop.
        const std::optional<tarvik::ExamBoard>& board = Session->Face().board;
        if (board && board->recovered && !IsFullScreen() && !Audience())
            lblTimeDblClick();
    });
    lblTime->installEventFilter(this);
    new KeyPreview(this, [this](const QKeyEvent& key) { return PreviewKey(key); });
}

void TfrmTarvik::FormCreate() {
    if (configFiles_.unwritable.empty())
        Session->UseExamFiles(configFiles_.own);
    const std::filesystem::path file = tarvik::FileToRead(configFiles_);
    tarvik::FileRead read = tarvik::FileRead::Done;
    tarvik::Settings settings = tarvik::ResolveStartup(file, firstArgument_, &read);
    if (tarvik::Unread(read))
        unreadConfig_ =
            QString::fromStdString(tarvik::UnreadConfigText(read, tarvik::PathText(file)));
    // A file with the remote on and no usable tokens (edited by hand) has them made and saved:
    // the one write at start, never over a file that could not be read. A failed save is told
    // after the first paint, as the file that could not be read is.
    if (settings.Remote && !tarvik::Unread(read)) {
        try {
            if (tarvik::EnsureTokens(settings))
                tarvik::SaveSettings(configFiles_, settings);
        } catch (const std::exception& e) { // the save, or the system's randomness
            unreadConfig_ = QString::fromUtf8(e.what());
        }
    }
    Apply(settings);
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
    Session->Apply(Config);
    Remote->Apply(Config);
    ShowRemoteMark();
    Face->Redraw(Session->Face());
    // Another monitor chosen, or none: the view on the old one closes.
    if (audience_ && audience_->IsOpen() &&
        AudienceView::Chosen(Config.Audience) != audience_->screen())
        audience_->Close();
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
    Session->Stop();
}

void TfrmTarvik::btnStartClick() {
    Session->Toggle();
}

void TfrmTarvik::btnResetClick() {
    if (MayEndExam(QStringLiteral("确定要重置考试吗？")))
        Session->Reset();
}

void TfrmTarvik::Timer1Timer() {
    Session->Tick();
}

void TfrmTarvik::btnCloseClick() {
    if (!MayEndExam(QStringLiteral("确定要退出考试吗？")))
        return;
    endingExam_ = true;
    close();
}

void TfrmTarvik::closeEvent(QCloseEvent* event) {
    if (event->spontaneous() && !endingExam_ && !MayEndExam(QStringLiteral("确定要退出考试吗？"))) {
        event->ignore();
        return;
    }
    // An exam that the user ended is not resumed at the next start.
    if (endingExam_ || event->spontaneous())
        if (Session->ExamUnderWay())
            Session->Reset();
    endingExam_ = false;
    QWidget::closeEvent(event);
}

bool TfrmTarvik::MayEndExam(const QString& question) {
    if (!Session->ExamUnderWay())
        return true;
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tarvik"), question,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::No);
    box.setFont(looks::YaHei());
    return box.exec() == QMessageBox::Yes;
}

void TfrmTarvik::TellExamTrouble(const QString& text) {
    if (!drawn_) {
        examTrouble_ << text;
        return;
    }
    // Not modal: the exam goes on behind it, and the window's keys with it.
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tarvik"), text,
                                QMessageBox::Ok, this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setFont(looks::YaHei());
    box->setModal(false);
    box->show();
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
    ShowRemoteMark();
}

void TfrmTarvik::ShowRemoteMark() {
    RemoteService* service = Remote ? Remote->Service() : nullptr;
    markRemote->SetColour(DigitColour());
    markRemote->setVisible(service && service->Error().isEmpty() && !IsFullScreen());
}

void TfrmTarvik::OpenAudience(QScreen* monitor) {
    if (!audience_) {
        audience_ = std::make_unique<AudienceView>(Session);
        connect(audience_.get(), &AudienceView::doubleClicked, this,
                [this] { TarvikApplication::Guard([this] { lblTimeDblClick(); }); });
    }
    KeepClearOfAudience();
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
        minute > 0 ? Session->MinuteMore() : Session->MinuteLess();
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
    // The remote's strip: its links while the server listens, else its error, if any.
    RemotePanel* remote = SettingDialog().Remote;
    RemoteService* service = Remote->Service();
    remote->ShowError(service ? service->Error() : QString());
    std::function<void()> links;
    if (service && service->Error().isEmpty())
        links = [this] {
            if (RemoteService* listening = Remote->Service())
                listening->ShowLinks(&SettingDialog());
        };
    remote->SetLinks(links);
    std::optional<tarvik::Settings> chosen = SettingDialog().Ask(Config);
    if (!chosen)
        return;
    // The remote turned on (or on with a token edited away) gets its tokens, saved with the rest.
    if (chosen->Remote)
        tarvik::EnsureTokens(*chosen);
    const bool otherAudience = chosen->Audience != Config.Audience;
    Apply(*chosen);
    if (otherAudience)
        KeepClearOfAudience();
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
            // The window system has put its frame round the window by now: place the frame,
            // not only the client area as could be done before it was shown. Not inside the
            // paint: a move there may ask for a repaint of the window being painted. A key may
            // have taken it to full screen meanwhile, which a move would undo.
            if (!IsFullScreen())
                PlaceOnDesktop();
            QGuiApplication::sync();
            emit Drawn();
        });
    }
    return QWidget::eventFilter(watched, event);
}

QColor TfrmTarvik::BackgroundColour() const {
    return looks::Colour(this, QPalette::Window);
}

QColor TfrmTarvik::DigitColour() const {
    return looks::Colour(lblTime, QPalette::WindowText);
}

void TfrmTarvik::SetStayOnTop(bool on) {
    // Straight to the window system: changing the widget's own flags would hide the window.
    overrideWindowFlags(windowFlags().setFlag(Qt::WindowStaysOnTopHint, on));
    if (QWindow* window = windowHandle())
        window->setFlag(Qt::WindowStaysOnTopHint, on);
}

void TfrmTarvik::PlaceOnDesktop() {
    // Before the window is shown the frame is not known, and this is the client area's size.
    const QSize outer = frameGeometry().size();
    // Each move places the frame's top-left corner, before and after the window is shown alike.
    if (const std::optional<QPoint> beside = AudienceView::Beside(Config.Audience, outer)) {
        move(*beside);
        return;
    }
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where)
        return;
    const QRect desktop = where->virtualGeometry();
    const int x = desktop.x() + (desktop.width() - outer.width()) / 2;
    const int y = desktop.y() + (desktop.height() - outer.height()) / 2;
    move(std::max(x, desktop.x()), std::max(y, desktop.y()));
}

void TfrmTarvik::KeepClearOfAudience() {
    const QScreen* audience = AudienceView::Chosen(Config.Audience);
    if (audience && !IsFullScreen() && frameGeometry().intersects(audience->geometry()))
        PlaceOnDesktop();
}
