// Whether the screen is held awake: from the moment the count-down runs until it stops for any
// reason, and never by two holds at once.
#pragma once

#include "Countdown.h"

namespace tarvik {

class ScreenHold {
public:
    enum Step {
        Keep,  // nothing to do
        Take,  // ask the system to keep the display and the machine awake
        LetGo, // give the one hold back
    };

    /// What to do now that the count-down stands at `now`: a hold is taken when it runs and none
    /// is held, let go when one is held and it does not run.
    Step Follow(const Snapshot& now);
    /// At exit: the hold, if one is held, is let go.
    Step Exit();
    bool Held() const { return held_; }

private:
    Step Want(bool held);

    bool held_ = false;
};

} // namespace tarvik
