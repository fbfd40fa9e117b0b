#include "SecondTimer.h"

#include <QTimer>

struct OneShotTimer::System {
    QTimer timer;
};

OneShotTimer::OneShotTimer(std::function<void()> fired) : system_(std::make_unique<System>()) {
    system_->timer.setSingleShot(true);
    // The default coarse timer may fire tens of milliseconds early or late; a clock must not.
    system_->timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&system_->timer, &QTimer::timeout, std::move(fired));
}

OneShotTimer::~OneShotTimer() = default;

bool OneShotTimer::Start(std::chrono::milliseconds delay) {
    system_->timer.start(delay);
    return system_->timer.timerId() > 0;
}

void OneShotTimer::Stop() {
    system_->timer.stop();
}
