/*
 * Compares the wanted hold with the one remembered and reports only the change, so repeated
 * snapshots or a second exit yield Keep.
 */
#include "ScreenHold.h"

#include <algorithm>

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

unsigned PortalInhibitFlags(std::string_view currentDesktop) {
    constexpr unsigned kSuspend = 4, kIdle = 8;
    for (std::size_t start = 0; start <= currentDesktop.size();) {
        // For "ubuntu:KDE" the first colon is at 6; the next search finds none, so the end, 10,
        // closes the last entry.
        const std::size_t colon = std::min(currentDesktop.find(':', start), currentDesktop.size());
        if (currentDesktop.substr(start, colon - start) == "KDE")
            return kIdle | kSuspend;
        start = colon + 1;
    }
    return kIdle;
}

} // namespace tarvik
