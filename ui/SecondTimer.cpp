#include "SecondTimer.h"

#ifdef Q_OS_WIN
#include <windows.h>

#include <map>
#else
#include <QTimer>
#endif

#ifdef Q_OS_WIN

namespace {
// The running timers by the system's id: its callback has nothing else to find them by.
std::map<UINT_PTR, SecondTimer*>& Running() {
    static std::map<UINT_PTR, SecondTimer*> running;
    return running;
}
} // namespace

SecondTimer::SecondTimer(QObject* parent, std::function<std::chrono::milliseconds()> clock)
    : QObject(parent), clock_(std::move(clock)) {}

SecondTimer::~SecondTimer() {
    stop();
}

bool SecondTimer::isActive() const {
    return id_ != 0;
}

bool SecondTimer::start() {
    stop();
    startedAt_ = clock_();
    return Arm();
}

void SecondTimer::stop() {
    if (id_ == 0)
        return;
    KillTimer(nullptr, id_);
    Running().erase(id_);
    id_ = 0;
}

// Set for the next whole second after the start that is still to come: the message timer fires
// on the first tick of the system clock after it (within about 16 ms), never before.
bool SecondTimer::Arm() {
    const long long elapsed = (clock_() - startedAt_).count();
    const long long due = (elapsed < 0 ? 0 : elapsed / 1000 + 1) * 1000;
    const UINT delay = static_cast<UINT>(std::max<long long>(due - elapsed, USER_TIMER_MINIMUM));
    id_ = SetTimer(nullptr, 0, delay, reinterpret_cast<TIMERPROC>(&SecondTimer::Fired));
    if (id_ != 0)
        Running()[id_] = this;
    return id_ != 0;
}

void __stdcall SecondTimer::Fired(HWND__*, unsigned, unsigned long long id, unsigned long) {
    const auto found = Running().find(static_cast<UINT_PTR>(id));
    if (found == Running().end())
        return;
    SecondTimer* timer = found->second;
    timer->stop();
    timer->Arm();
    emit timer->timeout();
}

#else

SecondTimer::SecondTimer(QObject* parent, std::function<std::chrono::milliseconds()> clock)
    : QObject(parent), timer_(new QTimer(this)), clock_(std::move(clock)) {
    timer_->setInterval(1000);
    // The default coarse timer may fire tens of milliseconds early or late; a clock must not.
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, &SecondTimer::timeout);
}

SecondTimer::~SecondTimer() = default;

bool SecondTimer::isActive() const {
    return timer_->isActive();
}

bool SecondTimer::start() {
    timer_->start();
    return timer_->timerId() > 0;
}

void SecondTimer::stop() {
    timer_->stop();
}

#endif
