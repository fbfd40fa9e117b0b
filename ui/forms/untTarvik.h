// The main window: the time display above a bar of five buttons, and the one-second timer.
#pragma once

#include <QIcon>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ConfigLocation.h"
#include "Countdown.h"
#include "RoomFace.h"
#include "Settings.h"
#include "WallClock.h"

class AudienceView;
class CountdownFace;
class CountdownSession;
class FullScreenSwitch;
class QKeyEvent;
class QLabel;
class QScreen;
class RelativePanel;
class RemoteLoader;
class RemoteMark;
class SecondTimer;
class SoundCues;
class SpeedButton;
class TfrmSetting;

class TfrmTarvik : public QWidget {
    Q_OBJECT
public:
    /// `configFiles` are the settings files (as ChooseConfigFiles picks them); `firstArgument` the
    /// command line's first argument, when there is one; `clock` where the count-down reads
    /// real time, `wall` the time of day (the system's when not given).
    TfrmTarvik(tarvik::ConfigFiles configFiles, std::optional<std::string> firstArgument,
               QWidget* parent = nullptr, tarvik::Countdown::Clock clock = tarvik::BootTime,
               std::optional<tarvik::WallClock> wall = std::nullopt);
    ~TfrmTarvik() override;

    /// The count-down's face: the design's time display, and the room's lines in full screen
    /// (the title above the digits, the end time under them).
    CountdownFace* Face = nullptr;
    QLabel* lblTime = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblEnd = nullptr;
    RelativePanel* RelativePanel1 = nullptr;
    SpeedButton* btnSetting = nullptr;
    SpeedButton* btnStart = nullptr;
    SpeedButton* btnReset = nullptr;
    SpeedButton* btnClose = nullptr;
    SpeedButton* btnAbout = nullptr;
    /// At the bar's right end while the remote listens (not in full screen): opens its links.
    RemoteMark* markRemote = nullptr;
    SecondTimer* Timer1 = nullptr;
    /// Where the count-down's cue requests go.
    SoundCues* Sounds = nullptr;
    /// The count-down that this window, its keys and the audience's view drive and watch.
    CountdownSession* Session = nullptr;
    /// The remote's loader: the module is loaded only with the remote on.
    RemoteLoader* Remote = nullptr;
    /// The lasting choices: the duration, the colours last read or written, the three options,
    /// and the room's.
    tarvik::Settings Config;

    /// Resolves the settings from the defaults, config.ini and the first argument, applies the
    /// colours and shows the full duration, stopped.
    void FormCreate();
    static QString FormatTime(std::uint32_t seconds);
    void StopTimer();
    void btnStartClick();
    /// Reloads the full duration; while an exam is under way, only when the user says so
    /// ("确定要重置考试吗？", No by default).
    void btnResetClick();
    void Timer1Timer();
    /// Closes the window, which ends the program; while an exam is under way, only when the
    /// user says so ("确定要退出考试吗？", No by default), as the close button and Alt+F4.
    void btnCloseClick();
    /// Switches between the normal window and the borderless full-screen view; with an
    /// audience's monitor chosen (Audience) and there beside another, opens or closes the
    /// audience's view on it instead, this window staying as it is, or moved off that monitor.
    void lblTimeDblClick();
    /// A key released anywhere in the window: Esc switches the view, Enter in the full-screen
    /// view (or while the audience's view is open) starts or pauses, + and - (either keyboard's)
    /// add or take away a minute. Modifier keys are not looked at.
    void FormKeyUp(int key, Qt::KeyboardModifiers shift);
    /// The About box, modal; a running count-down goes on behind it.
    void btnAboutClick();
    /// Pauses, opens the settings dialog with the colours on screen and the options, and on OK
    /// applies what it holds and saves all six keys; an audience's monitor newly chosen that the
    /// window stands on sees it moved off; the remote turned on has its tokens made. The window
    /// stays on top again on every path.
    void btnSettingClick();
    /// True in the full-screen view.
    bool IsFullScreen() const;
    /// The audience's view, when it is open.
    AudienceView* Audience() const;
    /// The settings dialog, made the first time it is asked for: just after the first paint, or
    /// by Settings when pressed before that. The window owns it.
    TfrmSetting& SettingDialog();

    /// The window's background colour and the digits' colour, as painted (a stage's, the
    /// flash's).
    QColor BackgroundColour() const;
    QColor DigitColour() const;
    /// Where the count-down stands.
    tarvik::Snapshot Countdown() const;

signals:
    /// Sent once, just after the digits were first put on screen: work that must not hold up
    /// the first picture (the settings dialog, and a little later the sound module) waits for it.
    void Drawn();

protected:
    /// The display's first paint and its double-click.
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// The user's close (the close button, Alt+F4) asks first while an exam is under way; the
    /// program's own (the desktop's session ending) never does, and the exam goes on after it.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildControls();
    /// A bar button; the Start button's caption and picture are left to the engine's stop.
    SpeedButton* AddButton(const char* caption, const char* hint, const char* picture);
    void ConnectSession(tarvik::Countdown::Clock clock, tarvik::WallClock wall);
    /// The remote's loader over the session, told the settings by Apply, allowed after the
    /// first paint.
    void ConnectRemote(tarvik::Countdown::Clock clock, tarvik::WallClock wall);
    /// Saves Config as OK does, unless the file read at start could not be read and that has
    /// not been said yet; returns the error's text, or "".
    QString SaveForRemote();
    /// Shows the remote's mark while its server listens, in the normal view only.
    void ShowRemoteMark();
    /// Shows the count-down as it stands at `now`: its face, the Start button (its caption,
    /// picture and Tag) and the window's title.
    void ShowCountdown(const tarvik::Snapshot& now, const tarvik::RoomFace& face);
    void WireEvents();
    /// Esc and Enter, wherever the focus is; true when the key was one of them.
    bool PreviewKey(const QKeyEvent& key);
    /// Takes `chosen` as the settings: the session's rules, which reload its duration; an
    /// audience's view on a monitor no longer chosen closes.
    void Apply(const tarvik::Settings& chosen);
    /// Opens the audience's view on `monitor`, watching the session, made the first time; this
    /// window, when it stands on that monitor, is moved off it first.
    void OpenAudience(QScreen* monitor);
    /// The Start button's picture by name ("play", "pause"), decoded once: a new icon on each
    /// press would leave one more entry in the toolkit's pixmap cache every time.
    const QIcon& StartPicture(std::string_view name);
    /// Places the window, frame and all once the frame is known: with an audience's monitor
    /// chosen and another beside it, wholly on another (AudienceView::Beside); else centred on the
    /// desktop spanning all monitors, never left of or above its top-left corner.
    void PlaceOnDesktop();
    /// Places the window (PlaceOnDesktop) when any of it stands on the audience's monitor, where
    /// the view would cover it; elsewhere, or in full screen, it stays where it is.
    void KeepClearOfAudience();
    void SetStayOnTop(bool on);

    /// Shows the box that says config.ini could not be read at start, if it has not been shown:
    /// after the first paint, and before the settings dialog can save over that file.
    void TellUnreadConfig();
    /// Tells of the exam's files (a progress that could not be read back, a failed write) in a
    /// box that does not stop the exam: after the first paint.
    void TellExamTrouble(const QString& text);
    /// Whether the user says that the exam under way may end (`question`); true when none is.
    bool MayEndExam(const QString& question);

    tarvik::ConfigFiles configFiles_;
    std::optional<QString> unreadConfig_; // the box's text, until it has been shown
    QStringList examTrouble_;             // told before the first paint, shown after it
    bool endingExam_ = false;             // 退出 was confirmed: the close does not ask again
    std::optional<std::string> firstArgument_;
    std::unique_ptr<FullScreenSwitch> view_;
    std::unique_ptr<AudienceView> audience_; // a window of its own, made when first opened
    TfrmSetting* dialog_ = nullptr;          // a child: deleted with the window
    std::map<std::string, QIcon, std::less<>> startPictures_;
    bool drawn_ = false;
};

/// The program's main window.
extern TfrmTarvik* frmTarvik;
