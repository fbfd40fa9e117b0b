#include "ScreenHold.h"

namespace tarvik {

namespace {

// Whether the count-down at `phase` wants the screen awake.
bool Wanted(Phase phase) {
    switch (phase) {
    case Phase::Running:
        return true;
    case Phase::Full:
    case Phase::Paused:
    case Phase::Ended:
        return false;
    }
    return false; // not reached: every phase is named above
}

} // namespace

ScreenHold::Step ScreenHold::Follow(const Snapshot& now) {
    return Want(Wanted(now.phase));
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
