// The flash at the end: for its first ten seconds the background lights in the urgent colour for
// half of each second (one flash a second, well under the three that people sensitive to flashing
// light may not bear).
#pragma once

#include <QObject>
#include <QTimer>

#include "Countdown.h"

class EndFlash : public QObject {
    Q_OBJECT
public:
    /// Measures the flash on `clock`, the count-down's.
    EndFlash(QObject* parent, tarvik::Countdown::Clock clock);

    /// Begins the flash, lit.
    void Start();
    /// Ends it at once, unlit.
    void Stop();
    /// Whether the background shows the urgent colour now.
    bool Lit() const { return lit_; }

signals:
    /// Lit() changed.
    void changed();

private:
    /// Looks at the clock: lit or not, and when to look next, at the next half second.
    void Step();
    void SetLit(bool lit);

    tarvik::Countdown::Clock clock_;
    QTimer timer_;
    std::chrono::milliseconds startedAt_{0};
    bool lit_ = false;
    bool on_ = false; // between Start and Stop
};
