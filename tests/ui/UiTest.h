// Helpers shared by the windows' tests: paths and files, and answering a modal window.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>

#include "TempFolder.h"

/// The window engine's clock in the tests that drive its ticks: it moves only when a tick is
/// driven, a second each.
struct DrivenClock {
    std::chrono::milliseconds now{0};
    std::function<std::chrono::milliseconds()> Read() {
        return [this] { return now; };
    }
    /// A tick on time: the clock a second on, then the window's tick handler.
    template <typename Window> void Tick(Window& window) {
        now += std::chrono::seconds(1);
        window.Timer1Timer();
    }
};

inline std::filesystem::path ToPath(const QString& s) {
    return std::filesystem::path(s.toStdU16String());
}

/// A whole file as UTF-8 text, or "<missing>".
inline QString Slurp(const QString& file) {
    return QString::fromStdString(Slurp(ToPath(file)));
}

/// Runs `step` once `ready` holds, polling the event loop that a modal window runs meanwhile.
inline void WhenReady(std::function<bool()> ready, std::function<void()> step) {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, ready, step] {
        if (!ready())
            return;
        poll->stop();
        poll->deleteLater();
        step();
    });
    poll->start(5);
}
