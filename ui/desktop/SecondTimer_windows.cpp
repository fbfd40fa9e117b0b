#include "SecondTimer.h"

#include <windows.h>

#include <map>

// The message timer fires on the first tick of the system clock after it is due (within about
// 16 ms), never before.
struct OneShotTimer::System {
    std::function<void()> fired;
    UINT_PTR id = 0;

    static void CALLBACK Fired(HWND, UINT, UINT_PTR id, DWORD);
    // The running timers by the system's id: its callback has nothing else to find them by.
    static std::map<UINT_PTR, System*>& Running() {
        static std::map<UINT_PTR, System*> running;
        return running;
    }
};

void CALLBACK OneShotTimer::System::Fired(HWND, UINT, UINT_PTR id, DWORD) {
    const auto found = Running().find(id);
    if (found == Running().end())
        return;
    System* system = found->second;
    KillTimer(nullptr, system->id);
    Running().erase(system->id);
    system->id = 0;
    system->fired();
}

OneShotTimer::OneShotTimer(std::function<void()> fired) : system_(std::make_unique<System>()) {
    system_->fired = std::move(fired);
}

OneShotTimer::~OneShotTimer() {
    Stop();
}

bool OneShotTimer::Start(std::chrono::milliseconds delay) {
    Stop();
    system_->id = SetTimer(nullptr, 0, static_cast<UINT>(delay.count()), &System::Fired);
    if (system_->id != 0)
        System::Running()[system_->id] = system_.get();
    return system_->id != 0;
}

void OneShotTimer::Stop() {
    if (system_->id == 0)
        return;
    KillTimer(nullptr, system_->id);
    System::Running().erase(system_->id);
    system_->id = 0;
}
