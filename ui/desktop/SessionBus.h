// The desktop session's message bus, found without starting one.
#pragma once

#include <optional>

class QDBusConnection;

/// The session's bus where the session names one; else the user's bus in the runtime folder,
/// where one runs (one connection, however often asked); else none.
std::optional<QDBusConnection> SessionBus();

/// Before the application object is made: where no session bus runs, tells the bus library
/// that there is none. Otherwise the toolkit's accessibility bridge, which asks for the bus at
/// start, would have one started for Tarvik alone (dbus-launch), left behind at exit.
void StartNoSessionBus();
