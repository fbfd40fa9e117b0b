#include "CountdownSession.h"

#include <QWidget>

#include <stdexcept>

#include "EndFlash.h"
#include "TarvikApplication.h"
#include "TaskbarState.h"
#include "desktop/ScreenAwake.h"
#include "desktop/SecondTimer.h"
#include "desktop/SoundCues.h"
#include "desktop/TaskbarProgress.h"

CountdownSession::CountdownSession(QWidget* window, tarvik::Countdown::Clock clock,
                                   tarvik::WallClock wall)
    : QObject(window), engine_(tarvik::DesignSettings(), clock), endLine_(std::move(wall)) {
    timer_ = new SecondTimer(this, clock);
    flash_ = new EndFlash(this, clock);
    sounds_ = new SoundCues(this);
    taskbar_ = new TaskbarProgress(window);
    awake_ = new ScreenAwake(window);
    WireEngine();
}

void CountdownSession::WireEngine() {
    tarvik::CountdownHooks& hooks = engine_.hooks;
    hooks.Changed = [this](const tarvik::Snapshot& now) { Follow(now); };
    hooks.EnableTimer = [this](bool on) {
        if (!on) {
            timer_->stop();
            return;
        }
        if (!timer_->start())
            throw std::runtime_error("Not enough timers available");
    };
    hooks.PlayCue = [this](std::string_view cue) { sounds_->Play(cue); };
    hooks.ExpectCue = [this] { sounds_->Prepare(); };
    hooks.ToggleFullScreen = [this] { emit endSwitch(); };
    connect(timer_, &SecondTimer::timeout, this,
            [this] { TarvikApplication::Guard([this] { Tick(); }); });
    connect(timer_, &SecondTimer::refused, this, &CountdownSession::timerRefused);
    connect(flash_, &EndFlash::changed, this, [this] { Tell(engine_.Now()); });
}

void CountdownSession::Start() {
    engine_.Start();
}

void CountdownSession::Pause() {
    engine_.Pause();
}

void CountdownSession::Toggle() {
    engine_.StartOrPause();
}

void CountdownSession::Reset() {
    engine_.Reset();
}

void CountdownSession::MinuteMore() {
    engine_.MoveMinute(true);
}

void CountdownSession::MinuteLess() {
    engine_.MoveMinute(false);
}

void CountdownSession::Stop() {
    engine_.Stop();
}

void CountdownSession::Tick() {
    engine_.Tick();
}

void CountdownSession::Apply(const tarvik::Settings& settings) {
    const bool newDuration = settings.Tarvik != engine_.Rules().Tarvik;
    engine_.SetSettings(settings);
    if (newDuration)
        engine_.Reload();
    // The thresholds, the title, the colours: the face may change where the count-down did not.
    Follow(engine_.Now());
    if (soundAllowed_ && settings.EnableSound)
        sounds_->Start();
}

void CountdownSession::AllowSound() {
    soundAllowed_ = true;
    if (engine_.Rules().EnableSound)
        sounds_->Start();
}

const tarvik::RoomFace& CountdownSession::Face() const {
    static const tarvik::RoomFace kNone;
    return told_ ? told_->second : kNone;
}

tarvik::Snapshot CountdownSession::Now() const {
    return engine_.Now();
}

void CountdownSession::Follow(const tarvik::Snapshot& now) {
    // A client may give a command while it is told (the flash's first light tells it too): the
    // change that command made has then been followed whole, and `now` is no longer so.
    FollowFlash(now);
    if (engine_.Now() != now)
        return;
    Tell(now);
    if (engine_.Now() != now)
        return;
    taskbar_->Show(tarvik::TaskbarStateOf(now));
    awake_->Follow(now);
}

void CountdownSession::FollowFlash(const tarvik::Snapshot& now) {
    if (now.timeUp && !shownTimeUp_ && engine_.Rules().Flash)
        flash_->Start();
    else if (!now.timeUp)
        flash_->Stop();
    shownTimeUp_ = now.timeUp;
}

void CountdownSession::Tell(const tarvik::Snapshot& now) {
    const tarvik::Settings& rules = engine_.Rules();
    tarvik::RoomFace face =
        tarvik::FaceOf(now, rules, endLine_.Text(now, rules.ShowEnd), flash_->Lit());
    if (told_ && told_->first == now && told_->second == face)
        return;
    told_.emplace(now, std::move(face));
    emit changed(told_->first, told_->second);
}
