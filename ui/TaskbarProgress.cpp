#include "TaskbarProgress.h"

#include <QGuiApplication>
#include <QWidget>

#include <optional>

#ifdef Q_OS_WIN
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

#include <shobjidl.h>
#else
#include <QDBusConnection>
#include <QDBusMessage>
#include <QVariantMap>

#include "SessionBus.h"
#endif

using tarvik::TaskbarState;

#ifdef Q_OS_WIN

// The taskbar's interface, made once the taskbar has the button and again when Explorer
// restarts (it then sends TaskbarButtonCreated anew). Where that message never comes, as under
// Wine, it is made at the first state to show, which comes after the window is on screen.
struct TaskbarProgress::Platform : QAbstractNativeEventFilter {
    explicit Platform(QWidget* window)
        : window_(window), buttonCreated_(RegisterWindowMessageW(L"TaskbarButtonCreated")) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Platform() override {
        QCoreApplication::instance()->removeNativeEventFilter(this);
        Release();
    }

    bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
        const MSG* msg = static_cast<const MSG*>(message);
        if (buttonCreated_ != 0 && msg->message == buttonCreated_ && msg->hwnd == Window()) {
            Release();
            if (shown_)
                Send(*shown_);
        }
        return false;
    }

    void Send(const TaskbarState& state) {
        shown_ = state;
        if (!list_ && !Make())
            return;
        static constexpr TBPFLAG kFlags[] = {TBPF_NOPROGRESS, TBPF_NORMAL, TBPF_PAUSED, TBPF_ERROR};
        const HWND window = Window();
        list_->SetProgressState(window, kFlags[state.kind]);
        if (state.kind != TaskbarState::None)
            list_->SetProgressValue(window, state.done, state.total);
    }

private:
    HWND Window() const { return reinterpret_cast<HWND>(window_->winId()); }

    bool Make() {
        void* list = nullptr;
        if (FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_ITaskbarList3, &list)))
            return false;
        list_ = static_cast<ITaskbarList3*>(list);
        if (FAILED(list_->HrInit())) {
            Release();
            return false;
        }
        return true;
    }

    void Release() {
        if (list_)
            list_->Release();
        list_ = nullptr;
    }

    QWidget* window_;
    const UINT buttonCreated_;
    ITaskbarList3* list_ = nullptr;
    std::optional<TaskbarState> shown_;
};

#else

// The launcher-entry protocol: a signal on the session bus naming the desktop entry, which
// KDE Plasma's task manager and Ubuntu's dock show on the program's icon. Without a session bus
// nothing is said, and no bus is started for it.
struct TaskbarProgress::Platform {
    explicit Platform(QWidget*) {}

    void Send(const TaskbarState& state) {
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
    bool tried_ = false;
    std::optional<QDBusConnection> bus_;
};

#endif

TaskbarProgress::TaskbarProgress(QWidget* window)
    : QObject(window), platform_(std::make_unique<Platform>(window)) {}

TaskbarProgress::~TaskbarProgress() = default;

void TaskbarProgress::Show(const TaskbarState& state) {
    if (state == shown_)
        return;
    shown_ = state;
    platform_->Send(shown_);
}
