#include "SoundModule.h"

#include "SystemCuePlayer.h"

std::unique_ptr<CueOutput> SoundModule::Create(std::function<void()> /*beep*/) {
    // The system plays its own default sound for a cue it cannot play.
    return std::make_unique<SystemCuePlayer>();
}
