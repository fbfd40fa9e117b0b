// One count-down as the room has it: the engine with its second timer, the cues it asks for, the
// taskbar's progress, the screen's hold, the flash and the end line, driven by commands from any
// client (the window's buttons and keys, a remote) and told, once a change, to every client that
// watches (the window, the audience's view).
#pragma once

#include <QObject>

#include <optional>
#include <utility>

#include "Countdown.h"
#include "EndLine.h"
#include "RoomFace.h"
#include "Settings.h"
#include "WallClock.h"

class EndFlash;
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
    /// One tick of the second timer.
    void Tick();

    /// Takes `settings` as the rules from now on; a new duration is reloaded, and with the same
    /// duration the count-down stays where it stands (paused where it was).
    void Apply(const tarvik::Settings& settings);
    /// Has the sound module loaded whenever sound is on, from now on: the window calls it once it
    /// has been drawn, so that the first picture does not wait for the sound stack.
    void AllowSound();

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

private:
    void WireEngine();
    /// What follows each change of the snapshot: the taskbar, the hold, the flash, the clients.
    void Follow(const tarvik::Snapshot& now);
    /// The flash's start at the end, and its stop when the end is left.
    void FollowFlash(const tarvik::Snapshot& now);
    /// Tells the clients `now` and its face, unless that is what they were told last.
    void Tell(const tarvik::Snapshot& now);

    tarvik::Countdown engine_;
    tarvik::EndLine endLine_;
    SecondTimer* timer_ = nullptr;
    SoundCues* sounds_ = nullptr;
    EndFlash* flash_ = nullptr;
    TaskbarProgress* taskbar_ = nullptr; // the window's children
    ScreenAwake* awake_ = nullptr;
    bool soundAllowed_ = false;
    bool shownTimeUp_ = false; // the end was on screen at the last change
    std::optional<std::pair<tarvik::Snapshot, tarvik::RoomFace>> told_;
};
