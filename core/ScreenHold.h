// Whether the screen is held awake: from the moment the count-down runs until it stops for any
// reason, and never by two holds at once.
#pragma once

#include <string_view>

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

/// The flags of the desktop portal's Inhibit that keep the screen on and the machine out of idle
/// sleep on the desktop `currentDesktop` names (XDG_CURRENT_DESKTOP, a list split by colons):
/// idle (8) everywhere, which GNOME's backend also takes for idle suspend; with suspend (4) on
/// KDE Plasma, whose backend maps idle to the screen's settings only and whose suspend hold
/// blocks only the automatic suspend, not one started by hand.
unsigned PortalInhibitFlags(std::string_view currentDesktop);

} // namespace tarvik
