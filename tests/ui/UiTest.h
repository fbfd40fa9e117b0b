// Helpers shared by the windows' tests: paths and files, and answering a modal window.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "TempFolder.h"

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
