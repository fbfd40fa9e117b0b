#include "ScreenHold.h"

namespace tarvik {

ScreenHold::Step ScreenHold::Follow(const Snapshot& now) {
    return Want(now.Runs());
}

ScreenHold::Step ScreenHold::Exit() {
    return Want(false);
}

ScreenHold::Step ScreenHold::Want(bool held) {
    if (held == held_)
        return Keep;
    held_ = held;
    return held ? Take : LetGo;
}

} // namespace tarvik
