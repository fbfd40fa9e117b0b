#include "TaskbarProgress.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QVariantMap>
#include <QWidget>

#include <optional>

#include "SessionBus.h"

using tarvik::TaskbarState;

// The launcher-entry protocol: a signal on the session bus naming the desktop entry, which
// KDE Plasma's task manager and Ubuntu's dock show on the program's icon. Without a session bus
// nothing is said, and no bus is started for it.
struct TaskbarProgress::Platform {
    Platform(QWidget*, const TaskbarState& shown) : shown_(shown) {}

    /// Says what the owner now shows.
    void Send(const TaskbarState&) {
        const TaskbarState& state = shown_;
        if (!tried_) {
            tried_ = true;
            bus_ = SessionBus();
        }
        if (!bus_ || !bus_->isConnected())
            return;
        QDBusMessage update = QDBusMessage::createSignal(
            QStringLiteral("/com/brakmoor/Tarvik"),
            QStringLiteral("com.canonical.Unity.LauncherEntry"), QStringLiteral("Update"));
        const QVariantMap properties{
            {QStringLiteral("progress"),
             static_cast<double>(state.done) / static_cast<double>(state.total)},
            {QStringLiteral("progress-visible"), state.kind != TaskbarState::None},
            {QStringLiteral("urgent"), state.kind == TaskbarState::TimeUp}};
        update << QStringLiteral("application://%1.desktop").arg(QGuiApplication::desktopFileName())
               << properties;
        bus_->send(update);
    }

private:
    const TaskbarState& shown_; // the owner's
    bool tried_ = false;
    std::optional<QDBusConnection> bus_;
};

TaskbarProgress::TaskbarProgress(QWidget* window)
    : QObject(window), platform_(std::make_unique<Platform>(window, shown_)) {}

TaskbarProgress::~TaskbarProgress() = default;

void TaskbarProgress::Send(const TaskbarState& before) {
    platform_->Send(before);
}
