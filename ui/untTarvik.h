// The main window: the time display above a bar of five buttons, and the one-second timer.
#pragma once

#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Countdown.h"
#include "Settings.h"

class QLabel;
class QTimer;
class RelativePanel;
class SoundCues;
class SpeedButton;

class TfrmTarvik : public QWidget, public tarvik::Settings {
    Q_OBJECT
public:
    /// `configFile` is config.ini beside the executable; `firstArgument` the command line's first
    /// argument, when there is one.
    TfrmTarvik(std::filesystem::path configFile, std::optional<std::string> firstArgument,
               QWidget* parent = nullptr);
    ~TfrmTarvik() override;

    QLabel* lblTime = nullptr;
    RelativePanel* RelativePanel1 = nullptr;
    SpeedButton* btnSetting = nullptr;
    SpeedButton* btnStart = nullptr;
    SpeedButton* btnReset = nullptr;
    SpeedButton* btnClose = nullptr;
    SpeedButton* btnAbout = nullptr;
    QTimer* Timer1 = nullptr;
    /// Where the engine's cue requests go.
    SoundCues* Sounds = nullptr;

    /// Resolves the settings from the defaults, config.ini and the first argument, applies the
    /// colours and shows the full duration, stopped.
    void FormCreate();
    static QString FormatTime(std::uint32_t seconds);
    void StopTimer();
    void btnStartClick();
    void btnResetClick();
    void Timer1Timer();
    void btnCloseClick();
    /// Switches between the normal window and the borderless full-screen view.
    void lblTimeDblClick();
    /// A key released anywhere in the window: Esc switches the view, Enter in the full-screen
    /// view starts or pauses. Modifier keys are not looked at.
    void FormKeyUp(int key, Qt::KeyboardModifiers shift);
    /// The About box, modal; a running count-down goes on behind it.
    void btnAboutClick();
    /// Pauses, opens the settings dialog with the colours on screen and the options, and on OK
    /// applies what it holds and saves all six keys. The window stays on top again on every path.
    void btnSettingClick();
    /// True in the full-screen view.
    bool IsMaximized() const;

    /// The window's background colour and the digits' colour, as shown.
    QColor BackgroundColour() const;
    QColor DigitColour() const;
    void SetBackgroundColour(const QColor& colour);
    void SetDigitColour(const QColor& colour);

signals:
    /// Sent once, just after the digits were first put on screen: work that must not hold up
    /// the first picture (the sound system, the settings dialog) waits for it.
    void Drawn();
    /// Sent by Settings when the dialog does not exist yet; it must exist when this returns.
    void DialogNeeded();

protected:
    /// Sees every key of the window before the control that has the focus, and the display's
    /// double-click.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    SpeedButton* AddButton(const char* caption, const char* hint, const char* picture);
    void ConnectEngine();
    void WireEvents();
    /// Centres the window, frame and all once the frame is known, on the desktop spanning all
    /// monitors, never left of or above its top-left corner.
    void CentreOnDesktop();
    void SetDigitPoints(int points);
    void SetStayOnTop(bool on);

    std::filesystem::path configFile_;
    std::optional<std::string> firstArgument_;
    std::unique_ptr<tarvik::Countdown> engine_;
    bool drawn_ = false;
};

/// The program's main window.
extern TfrmTarvik* frmTarvik;
