// The count-down's one-second timer, on the grid of the second it was started at, never
// building up and never drifting off it: a one-shot timer set again at each tick for the next
// whole second of the run, measured on the count-down's own clock. On Linux the one shot is the
// toolkit's precise timer; on Windows the system's message timer (SetTimer), since the toolkit's
// precise timer there is a multimedia timer that holds the whole system at a 1 ms resolution.
#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

/// The platform's one-shot timer behind SecondTimer (SecondTimer_<platform>.cpp): on the UI
/// thread, it calls `fired` once, `delay` after Start, or never once stopped.
class OneShotTimer {
public:
    explicit OneShotTimer(std::function<void()> fired);
    ~OneShotTimer();
    OneShotTimer(const OneShotTimer&) = delete;
    OneShotTimer& operator=(const OneShotTimer&) = delete;

    /// False when the system had no timer to give.
    bool Start(std::chrono::milliseconds delay);
    void Stop();

private:
    struct System;
    std::unique_ptr<System> system_;
};

class SecondTimer : public QObject {
    Q_OBJECT
public:
    /// Measures the grid on `clock` (milliseconds that never go back).
    SecondTimer(QObject* parent, std::function<std::chrono::milliseconds()> clock);

    /// Always 1000.
    int interval() const { return 1000; }
    bool isActive() const { return active_; }
    /// Starts a fresh second now; false when the system had no timer to give.
    bool start();
    void stop();

signals:
    /// Once a second, at the whole seconds after start(), or a little after them.
    void timeout();
    /// Right after a timeout, when the system had no timer to give for the next second: no
    /// timeout comes after it, though the timer counts as active until stop().
    void refused();

private:
    /// Sets the one shot for the next whole second after the start that is still to come.
    bool Arm();
    void Fired();

    std::function<std::chrono::milliseconds()> clock_;
    OneShotTimer shot_;
    std::chrono::milliseconds startedAt_{0};
    bool active_ = false;
};
