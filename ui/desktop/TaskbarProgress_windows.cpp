#include "TaskbarProgress.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>

#include <windows.h>

#include <shobjidl.h>

using tarvik::TaskbarState;

// The taskbar's interface, made once the taskbar has the button and again when Explorer
// restarts (it then sends TaskbarButtonCreated anew). Where that message never comes, as under
// Wine, it is made at the first state to show, which comes after the window is on screen; where
// it cannot be made, it is not tried again until that message comes. An elevated Tarvik lets
// the message in from Explorer, which runs with less privilege.
struct TaskbarProgress::Platform : QAbstractNativeEventFilter {
    Platform(QWidget* window, const TaskbarState& shown)
        : window_(window), shown_(shown),
          buttonCreated_(RegisterWindowMessageW(L"TaskbarButtonCreated")) {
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
            refused_ = false;
            if (shown_.kind != TaskbarState::None)
                Tell(true); // a new taskbar knows nothing of it
        }
        return false;
    }

    /// Tells the taskbar what the owner now shows, which was `before` until now.
    void Send(const TaskbarState& before) { Tell(shown_.kind != before.kind); }

private:
    static TBPFLAG Flag(TaskbarState::Kind kind) {
        switch (kind) {
        case TaskbarState::Counting:
            return TBPF_NORMAL;
        case TaskbarState::Paused:
            return TBPF_PAUSED;
        case TaskbarState::TimeUp:
            return TBPF_ERROR;
        case TaskbarState::None:
            break;
        }
        return TBPF_NOPROGRESS;
    }

    // The state only when it changed (the taskbar keeps it), the value whenever it shows one.
    void Tell(bool stateChanged) {
        if (!allowed_ && buttonCreated_ != 0)
            allowed_ = ChangeWindowMessageFilterEx(Window(), buttonCreated_, MSGFLT_ALLOW, nullptr);
        if (!list_ && !Make())
            return;
        const HWND window = Window();
        if (stateChanged || !told_) {
            list_->SetProgressState(window, Flag(shown_.kind));
            told_ = true;
        }
        if (shown_.kind != TaskbarState::None)
            list_->SetProgressValue(window, shown_.done, shown_.total);
    }

    HWND Window() const { return reinterpret_cast<HWND>(window_->winId()); }

    bool Make() {
        if (refused_)
            return false;
        void* list = nullptr;
        refused_ = FAILED(CoCreateInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                           IID_ITaskbarList3, &list));
        if (refused_)
            return false;
        list_ = static_cast<ITaskbarList3*>(list);
        if (FAILED(list_->HrInit())) {
            Release();
            refused_ = true;
            return false;
        }
        told_ = false;
        return true;
    }

    void Release() {
        if (list_)
            list_->Release();
        list_ = nullptr;
    }

    QWidget* window_;
    const TaskbarState& shown_; // the owner's
    const UINT buttonCreated_;
    ITaskbarList3* list_ = nullptr;
    bool refused_ = false; // CoCreateInstance or HrInit failed; tried again on TaskbarButtonCreated
    bool told_ = false;    // the interface made last has been told a state
    bool allowed_ = false; // TaskbarButtonCreated is let through the message filter
};

TaskbarProgress::TaskbarProgress(QWidget* window)
    : QObject(window), platform_(std::make_unique<Platform>(window, shown_)) {}

TaskbarProgress::~TaskbarProgress() = default;

void TaskbarProgress::Send(const TaskbarState& before) {
    platform_->Send(before);
}
