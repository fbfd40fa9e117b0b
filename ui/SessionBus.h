// The desktop session's message bus, found without starting one.
#pragma once

#include <QDBusConnection>

#include <optional>

/// The session's bus where the session names one; else the user's bus in the runtime folder,
/// where one runs (one connection, however often asked); else none: the toolkit would try to
/// start one.
std::optional<QDBusConnection> SessionBus();
