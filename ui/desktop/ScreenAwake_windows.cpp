#include "ScreenAwake.h"

#include <QWidget>

#include <windows.h>

namespace {

// One power request, made at the first hold and closed at exit, set for the display and the
// system while the count-down runs. Where it cannot be made or set (Wine's are stubs), the
// thread's execution state stands in; it is set and cleared on this, the UI, thread.
struct Platform : ScreenAwake::Hold {
    explicit Platform(QWidget*) {}
    ~Platform() override {
        LetGo();
        if (request_ != INVALID_HANDLE_VALUE)
            CloseHandle(request_);
    }

    void Take() override {
        if (!made_) {
            made_ = true;
            REASON_CONTEXT reason{};
            reason.Version = POWER_REQUEST_CONTEXT_VERSION;
            reason.Flags = POWER_REQUEST_CONTEXT_SIMPLE_STRING;
            reason.Reason.SimpleReasonString = const_cast<wchar_t*>(ScreenAwake::kReason);
            request_ = PowerCreateRequest(&reason);
            if (request_ == nullptr) // documented as INVALID_HANDLE_VALUE, seen as either
                request_ = INVALID_HANDLE_VALUE;
        }
        if (request_ != INVALID_HANDLE_VALUE &&
            PowerSetRequest(request_, PowerRequestDisplayRequired)) {
            if (PowerSetRequest(request_, PowerRequestSystemRequired)) {
                way_ = Way::Request;
                return;
            }
            PowerClearRequest(request_, PowerRequestDisplayRequired);
        }
        way_ = SetThreadExecutionState(ES_CONTINUOUS | ES_DISPLAY_REQUIRED | ES_SYSTEM_REQUIRED)
                   ? Way::ExecutionState
                   : Way::None;
    }

    void LetGo() override {
        if (way_ == Way::Request) {
            PowerClearRequest(request_, PowerRequestDisplayRequired);
            PowerClearRequest(request_, PowerRequestSystemRequired);
        } else if (way_ == Way::ExecutionState) {
            SetThreadExecutionState(ES_CONTINUOUS);
        }
        way_ = Way::None;
    }

private:
    enum class Way { None, Request, ExecutionState };
    bool made_ = false;
    HANDLE request_ = INVALID_HANDLE_VALUE;
    Way way_ = Way::None;
};

} // namespace

std::unique_ptr<ScreenAwake::Hold> ScreenAwake::MakeHold(QWidget* window) {
    return std::make_unique<Platform>(window);
}
