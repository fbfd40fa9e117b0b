// One count-down as the room has it: the engine with its second timer, the cues it asks for, the
// taskbar's progress, the screen's hold, the flash and the end line, driven by commands from any
// client (the window's buttons and keys, a remote) and told, once a change, to every client that
// watches (the window, the audience's view). With the exam board on, the commands drive the exam
// instead, on the system's clock, and the face carries its board.
#pragma once

#include <QObject>

#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "Countdown.h"
#include "EndLine.h"
#include "ExamBoard.h"
#include "ExamEvent.h"
#include "RoomFace.h"
#include "Settings.h"
#include "WallClock.h"

class EndFlash;
class ExamDriver;
class QWidget;
class ScreenAwake;
class SecondTimer;
class SoundCues;
class TaskbarProgress;

class CountdownSession : public QObject {
    Q_OBJECT
public:
    /// For the count-down whose taskbar button and screen hold are `window`'s (which owns
    /// this), measuring real time on `clock` and the time of day on `wall`. It starts with the
    /// design's settings, stopped; Apply gives it the user's.
    CountdownSession(QWidget* window, tarvik::Countdown::Clock clock, tarvik::WallClock wall);

    // The commands. Each does nothing where it makes no sense (Start while it runs); each may
    // throw std::runtime_error ("Not enough timers available") when the system has no timer.
    // With the exam board on they act on the whole exam, at the next second of the system's
    // clock: Start starts it (or resumes it), Pause pauses it, the minute keys move every row
    // not ended, Reset forgets it; Stop does nothing to it.
    /// Starts from where it stands; a fresh second begins.
    void Start();
    /// Pauses a count-down that runs (or counts the time over).
    void Pause();
    /// Start or Pause, as the Start button does.
    void Toggle();
    /// Stops and reloads the full duration.
    void Reset();
    /// A minute more or less while it counts or is paused; in the time over, of the time over.
    void MinuteMore();
    void MinuteLess();
    /// The stopped state as it stands: the start look, the timer off.
    void Stop();
    /// One tick of the second timer; with the exam board on, a look at the exam.
    void Tick();

    /// Takes `settings` as the rules from now on; a new duration is reloaded, and with the same
    /// duration the count-down stays where it stands (paused where it was).
    void Apply(const tarvik::Settings& settings);
    /// Has the sound module loaded whenever sound is on, from now on: the window calls it once it
    /// has been drawn, so that the first picture does not wait for the sound stack.
    void AllowSound();
    /// Keeps the exam's progress and record beside `configFile`; the progress there is read back
    /// when the board is first turned on (at start, with Exam=1).
    void UseExamFiles(const std::filesystem::path& configFile);
    /// Whether an exam is under way (its reading or writing time, paused or not), which 重置
    /// and 退出 would end.
    bool ExamUnderWay() const;

    /// Where it stands, and what the room sees of it.
    tarvik::Snapshot Now() const;
    /// The face last told (an empty one before the first change).
    const tarvik::RoomFace& Face() const;
    const tarvik::Settings& Rules() const { return engine_.Rules(); }
    SecondTimer* Timer() const { return timer_; }
    SoundCues* Sounds() const { return sounds_; }

signals:
    /// The count-down or its face changed: sent once for each change.
    void changed(const tarvik::Snapshot& now, const tarvik::RoomFace& face);
    /// The end asks for the view to be switched (QuitFull).
    void endSwitch();
    /// Right after a tick, when the system had no timer to give for the next second.
    void timerRefused();
    /// The exam's progress could not be read back (and was set aside) or written, or its record
    /// could not be written: what to tell the user.
    void examTrouble(const QString& text);

private:
    void WireEngine();
    void WireExam();
    /// What follows each change of the snapshot: the taskbar, the hold, the flash, the clients.
    void Follow(const tarvik::Snapshot& now);
    /// The flash's start at the end, and its stop when the end is left.
    void FollowFlash(const tarvik::Snapshot& now);
    /// Tells the clients `now` and its face, unless that is what they were told last.
    void Tell(const tarvik::Snapshot& now);
    bool ExamOn() const;
    /// The board turned on with `settings`: the progress read back the first time, then run.
    void RunExam(const tarvik::Settings& settings);
    /// What follows a look at the exam: the window's count-down is its standard row's, the
    /// taskbar its longest row's; the flash and the switch of view wait for the last row's end.
    void FollowExam(const tarvik::ExamBoard& board, const std::vector<tarvik::ExamEvent>& events);

    tarvik::Countdown engine_;
    tarvik::EndLine endLine_;
    SecondTimer* timer_ = nullptr;
    SoundCues* sounds_ = nullptr;
    EndFlash* flash_ = nullptr;
    TaskbarProgress* taskbar_ = nullptr; // the window's children
    ScreenAwake* awake_ = nullptr;
    ExamDriver* exam_ = nullptr;
    tarvik::Snapshot examNow_;  // the window's count-down of the board last looked at
    bool examReadBack_ = false; // the progress file has been read back
    bool soundAllowed_ = false;
    bool shownTimeUp_ = false; // the end was on screen at the last change
    std::optional<std::pair<tarvik::Snapshot, tarvik::RoomFace>> told_;
};
