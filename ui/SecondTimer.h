// The count-down's one-second timer, on the grid of the second it was started at, never
// building up: on Linux the toolkit's precise timer; on Windows the system's message timer
// (SetTimer), set again at each tick for the next whole second, since the toolkit's precise timer
// there is a multimedia timer that holds the whole system at a 1 ms timer resolution.
#pragma once

#include <QObject>

#include <chrono>
#include <functional>

class QTimer;

class SecondTimer : public QObject {
    Q_OBJECT
public:
    /// Measures the grid on `clock` (milliseconds that never go back).
    SecondTimer(QObject* parent, std::function<std::chrono::milliseconds()> clock);
    ~SecondTimer() override;

    /// Always 1000.
    int interval() const { return 1000; }
    bool isActive() const;
    /// Starts a fresh second now; false when the system had no timer to give.
    bool start();
    void stop();

signals:
    /// Once a second, at the whole seconds after start(), or a little after them.
    void timeout();

private:
#ifdef Q_OS_WIN
    static void __stdcall Fired(struct HWND__*, unsigned, unsigned long long id, unsigned long);
    bool Arm();
    unsigned long long id_ = 0;
    std::chrono::milliseconds startedAt_{0};
#else
    QTimer* timer_;
#endif
    std::function<std::chrono::milliseconds()> clock_;
};
