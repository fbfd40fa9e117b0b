#include "TaskbarProgress.h"

using tarvik::TaskbarState;

void TaskbarProgress::Show(const TaskbarState& state) {
    if (tarvik::LooksTheSame(state, shown_))
        return;
    const TaskbarState before = shown_;
    shown_ = state;
    Send(before);
}
