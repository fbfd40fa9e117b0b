#include "CountdownSession.h"

#include <QWidget>

#include <algorithm>

#include <stdexcept>

#include "EndFlash.h"
#include "ExamCountdown.h"
#include "ExamDriver.h"
#include "TarvikApplication.h"
#include "TaskbarState.h"
#include "desktop/ScreenAwake.h"
#include "desktop/SecondTimer.h"
#include "desktop/SoundCues.h"
#include "desktop/TaskbarProgress.h"

CountdownSession::CountdownSession(QWidget* window, tarvik::Countdown::Clock clock,
                                   tarvik::WallClock wall)
    : QObject(window), engine_(tarvik::DesignSettings(), clock), endLine_(wall) {
    timer_ = new SecondTimer(this, clock);
    flash_ = new EndFlash(this, clock);
    sounds_ = new SoundCues(this);
    taskbar_ = new TaskbarProgress(window);
    awake_ = new ScreenAwake(window);
    exam_ = new ExamDriver(this, std::move(wall), sounds_);
    WireEngine();
    WireExam();
}

void CountdownSession::WireEngine() {
    tarvik::CountdownHooks& hooks = engine_.hooks;
    hooks.Changed = [this](const tarvik::Snapshot& now) {
        if (!ExamOn()) // the engine stands stopped behind the board
            Follow(now);
    };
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
    connect(flash_, &EndFlash::changed, this, [this] { Tell(Now()); });
}

void CountdownSession::WireExam() {
    connect(exam_, &ExamDriver::looked, this, &CountdownSession::FollowExam);
    connect(exam_, &ExamDriver::fileFailed, this, &CountdownSession::examTrouble);
}

void CountdownSession::Start() {
    if (!ExamOn())
        engine_.Start();
    else if (exam_->Board().state == tarvik::ExamState::Paused)
        exam_->Resume();
    else
        exam_->Start();
}

void CountdownSession::Pause() {
    ExamOn() ? void(exam_->Pause()) : engine_.Pause();
}

void CountdownSession::Toggle() {
    if (!ExamOn())
        return engine_.StartOrPause();
    switch (exam_->Board().state) {
    case tarvik::ExamState::Reading:
    case tarvik::ExamState::Writing:
        exam_->Pause();
        return;
    case tarvik::ExamState::Ready:
    case tarvik::ExamState::Paused:
        Start();
        return;
    case tarvik::ExamState::Waiting:
    case tarvik::ExamState::Ended:
        return;
    }
}

void CountdownSession::Reset() {
    ExamOn() ? exam_->Reset() : engine_.Reset();
}

void CountdownSession::MinuteMore() {
    ExamOn() ? void(exam_->MoveMinute(true)) : engine_.MoveMinute(true);
}

void CountdownSession::MinuteLess() {
    ExamOn() ? void(exam_->MoveMinute(false)) : engine_.MoveMinute(false);
}

void CountdownSession::Stop() {
    if (!ExamOn()) // the exam runs on the system's clock, whatever the window does
        engine_.Stop();
}

void CountdownSession::Tick() {
    ExamOn() ? exam_->Look() : engine_.Tick();
}

void CountdownSession::Apply(const tarvik::Settings& settings) {
    const bool newDuration = settings.Tarvik != engine_.Rules().Tarvik;
    engine_.SetSettings(settings);
    if (newDuration)
        engine_.Reload();
    if (settings.Exam) {
        engine_.Stop();
        RunExam(settings);
    } else if (exam_->Running()) {
        exam_->Halt();
        flash_->Stop();
    }
    // The thresholds, the title, the colours: the face may change where the count-down did not.
    ExamOn() ? FollowExam(exam_->Board(), {}) : Follow(engine_.Now());
    if (soundAllowed_ && settings.EnableSound)
        sounds_->Start();
}

void CountdownSession::AllowSound() {
    soundAllowed_ = true;
    if (engine_.Rules().EnableSound)
        sounds_->Start();
}

void CountdownSession::UseExamFiles(const std::filesystem::path& configFile) {
    exam_->UseFiles(configFile);
}

bool CountdownSession::ExamUnderWay() const {
    return ExamOn() && tarvik::UnderWay(exam_->Board());
}

bool CountdownSession::ExamOn() const {
    return exam_->Running();
}

void CountdownSession::RunExam(const tarvik::Settings& settings) {
    const tarvik::ExamPlan plan = tarvik::PlanOf(settings);
    if (!examReadBack_) {
        examReadBack_ = true;
        exam_->ReadBack(plan);
    }
    exam_->Run(plan, settings.EnableSound);
}

void CountdownSession::FollowExam(const tarvik::ExamBoard& board,
                                  const std::vector<tarvik::ExamEvent>& events) {
    const tarvik::Settings& rules = engine_.Rules();
    const tarvik::ExamPlan& plan = exam_->Plan();
    examNow_ = tarvik::WindowSnapshot(board, plan, rules);
    const bool ended = std::any_of(events.begin(), events.end(), [](const tarvik::ExamEvent& e) {
        return e.kind == tarvik::ExamEventKind::Ended;
    });
    if (ended && rules.Flash)
        flash_->Start();
    else if (board.state != tarvik::ExamState::Ended)
        flash_->Stop();
    Tell(examNow_);
    if (exam_->Board() != board) // a client's command looked again meanwhile
        return;
    taskbar_->Show(tarvik::TaskbarStateOf(tarvik::LongestSnapshot(board, plan, rules)));
    tarvik::Snapshot hold; // the screen's hold goes by whether anyone still waits or writes
    hold.phase = tarvik::HoldsScreen(board) ? tarvik::Phase::Running : tarvik::Phase::Ended;
    awake_->Follow(hold);
    if (ended && rules.QuitFull)
        emit endSwitch();
}

const tarvik::RoomFace& CountdownSession::Face() const {
    static const tarvik::RoomFace kNone;
    return told_ ? told_->second : kNone;
}

tarvik::Snapshot CountdownSession::Now() const {
    return ExamOn() ? examNow_ : engine_.Now();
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
    const bool exam = ExamOn();
    // The board shows every row's end: the end line's clock is not read behind it.
    tarvik::RoomFace face = tarvik::FaceOf(
        now, rules, exam ? std::string() : endLine_.Text(now, rules.ShowEnd), flash_->Lit());
    if (exam)
        face.board = exam_->Board();
    if (told_ && told_->first == now && told_->second == face)
        return;
    told_.emplace(now, std::move(face));
    emit changed(told_->first, told_->second);
}
