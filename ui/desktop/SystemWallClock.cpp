#include "SystemWallClock.h"

#include <QDateTime>

tarvik::WallClock SystemWallClock() {
    return {[] { return QDateTime::currentMSecsSinceEpoch(); },
            [](std::int64_t utcMs) {
                return static_cast<std::int32_t>(
                    QDateTime::fromMSecsSinceEpoch(utcMs).offsetFromUtc());
            }};
}
