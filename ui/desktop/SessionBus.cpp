#include "SessionBus.h"

#include <QDBusConnection>
#include <QFileInfo>

namespace {

QString RuntimeBus() {
    return qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/bus");
}

bool UserBusRuns() {
    return qEnvironmentVariableIsSet("XDG_RUNTIME_DIR") && QFileInfo::exists(RuntimeBus());
}

} // namespace

std::optional<QDBusConnection> SessionBus() {
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"))
        return QDBusConnection::sessionBus();
    if (UserBusRuns())
        return QDBusConnection::connectToBus(QStringLiteral("unix:path=") + RuntimeBus(),
                                             QStringLiteral("tarvik-session"));
    return std::nullopt;
}

void StartNoSessionBus() {
    // An address of no known kind: the library reports it as unreachable, and starts nothing.
    if (!qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") && !UserBusRuns())
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}
