#include "ScreenHold.h"

namespace tarvik {

ScreenHold::Step ScreenHold::Follow(Phase phase) {
    const bool wanted = phase == Phase::Running;
    if (wanted == held_)
        return Keep;
    held_ = wanted;
    return wanted ? Take : LetGo;
}

ScreenHold::Step ScreenHold::Exit() {
    return Follow(Phase::Full);
}

} // namespace tarvik
