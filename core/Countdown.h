// The count-down engine: start, pause, reset and the one-second tick, independent of any window.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "BootClock.h"
#include "Settings.h"

namespace tarvik {

inline constexpr std::string_view kStartCaption = "开始";   // Start
inline constexpr std::string_view kPauseCaption = "暂停";   // Pause
inline constexpr std::string_view kTimeUpText = "时间到了"; // Time's up
inline constexpr std::string_view kPlayPicture = "play";
inline constexpr std::string_view kPausePicture = "pause";
inline constexpr std::string_view kReadyCue = "ready";
inline constexpr std::string_view kSecCue = "sec";
inline constexpr std::string_view kEndCue = "end";
inline constexpr std::string_view kWarnCue = "warn";
inline constexpr std::string_view kUrgentCue = "urgent";
/// What a minute key adds or takes away.
inline constexpr std::uint32_t kMinute = 60;
/// The "sec" cue sounds on ticks that leave this many seconds or fewer.
inline constexpr std::uint32_t kLastSeconds = 10;

/// Where the count-down stands.
enum class Phase {
    Full,    // stopped at the full duration
    Running, // the run flag is 1
    Paused,  // stopped short of the full duration, its time shown
    Ended,   // stopped with "时间到了" or the time over shown, until the duration is reloaded
    Over,    // counting the time over (Overtime): the run flag is 1
};

/// How near the end the display is, by the thresholds the user set: the digits' colour.
enum class Stage {
    None,   // the digit colour
    Warn,   // WarnAt seconds or fewer left
    Urgent, // UrgentAt seconds or fewer left, or the time over
};

/// All that the host shows of the count-down, at one moment.
struct Snapshot {
    Phase phase = Phase::Full;
    std::uint32_t remaining = 0; // the seconds still to go
    std::uint32_t duration = 0;  // the configured duration, which Reset reloads
    bool timeUp = false;         // "时间到了" is shown: ended, or started again after the end
    std::uint32_t over = 0;      // with Overtime, the seconds counted since the end
    Stage stage = Stage::None;

    bool operator==(const Snapshot&) const = default;
    /// Whether the count-down goes on by itself at this phase: the timer runs, the Start button
    /// offers to pause.
    bool Runs() const;
    /// The run flag as the design keeps it: 1 running, 0 stopped.
    int RunFlag() const { return Runs() ? 1 : 0; }
    /// The time display's text: the time to go, "时间到了", or the time over ("-00:00:42").
    std::string Text() const;
    /// The Start button's caption and picture (a bitmap resource's name).
    std::string_view StartCaption() const;
    std::string_view StartPicture() const;
};

/// What the engine does to its host. A hook left empty does nothing.
struct CountdownHooks {
    /// The snapshot changed: called with the new one, and only when it differs from the last.
    std::function<void(const Snapshot&)> Changed;
    std::function<void(bool)> EnableTimer;         // the 1000 ms timer on or off
    std::function<void(std::string_view)> PlayCue; // by cue name
    std::function<void()> ExpectCue; // after each tick that leaves a cue due at the next
    std::function<void()> ToggleFullScreen;
};

class Countdown {
public:
    /// Where the engine reads real time: milliseconds on a clock that never goes back.
    using Clock = std::function<std::chrono::milliseconds()>;

    /// Counts by its own copy of `settings` and measures real time on `clock`.
    explicit Countdown(Settings settings, Clock clock = BootTime);

    CountdownHooks hooks;

    /// "HH:MM:SS" with hours unbounded: 100 hours are "100:00:00".
    static std::string FormatTime(std::uint32_t seconds);

    /// The stopped state: start look, run flag 0, timer off; leaves Remaining and the display
    /// alone.
    void Stop();
    /// Pauses a running count-down, or starts one from wherever Remaining stands; a start begins
    /// a fresh second.
    void StartOrPause();
    /// Starts from wherever Remaining stands; nothing while it runs.
    void Start();
    /// Pauses; nothing unless it runs.
    void Pause();
    /// Takes `settings` as the rules from now on; the time shown changes at the next Reload.
    void SetSettings(const Settings& settings);
    /// The rules it counts by.
    const Settings& Rules() const { return settings_; }
    /// Remaining := the configured duration, and shows it; the run state is left alone.
    void Reload();
    /// Stops and reloads the full duration.
    void Reset();
    /// One tick: counts a second down, or runs the end sequence once Remaining is 0. When more
    /// than a second has really passed since the last tick (the machine slept, or the process
    /// was stopped), it takes off all the whole seconds that passed; when that reaches past
    /// 00:00:00, the end sequence runs at once. A tick that finds no second to take does
    /// nothing.
    void Tick();
    /// The minute keys: while it counts or is paused, a minute more (`more`) or less of the time
    /// to go, never below 0 nor past the largest count; in the time over, of the time over. A
    /// pause stays a pause; at the full duration, or after the end without Overtime (started
    /// again or not), nothing changes.
    void MoveMinute(bool more);
    /// Where the count-down stands now.
    Snapshot Now() const;

    /// The stage that `remaining` seconds left are in, by `settings`' thresholds.
    static Stage StageAt(std::uint32_t remaining, const Settings& settings);

private:
    template <typename Hook, typename... Args> static void Call(const Hook& hook, Args&&... args) {
        if (hook)
            hook(std::forward<Args>(args)...);
    }
    void Cue(std::string_view name) const;
    /// The end sequence, `late` seconds after it was due: stopped, or with Overtime counting the
    /// time over from `late`.
    void End(std::uint32_t late);
    /// One tick of the time over.
    void TickOver();
    /// The cue of a count-down tick that took Remaining from `before`: a stage's own where one
    /// begins, else "sec" in the last seconds.
    void TickCue(std::uint32_t before);
    /// Whether the next count-down tick, on time, asks for a cue.
    bool CueDueNext() const;
    /// Tells the host the snapshot, when it is not the one told last.
    void Publish();
    /// The seconds this tick takes off: the whole seconds that have passed since the start and
    /// were not taken yet, never more, so that a late tick takes no second before it is due and
    /// the next, on time, its own; a tick up to 50 ms early counts as its second. None for a
    /// tick earlier than that, or for the tick on time after one that came nearly a second late.
    std::uint32_t SecondsPassed();

    Settings settings_;
    Clock clock_;
    std::uint32_t Remaining = 0; // the seconds still to go
    bool running_ = false;       // the run flag
    bool ended_ = false;         // "时间到了" is shown
    std::uint32_t over_ = 0;     // the time over, with Overtime
    bool moved_ = false;         // a minute key moved Remaining since it was last reloaded
    std::chrono::milliseconds startedAt_{0};
    std::int64_t taken_ = 0; // seconds taken off since the start
    std::optional<Snapshot> told_;
};

} // namespace tarvik
