/*
 * Ties the new player's beep request to the caller's function before handing it over.
 */
#include "SoundModule.h"

#include "CuePlayer.h"

std::unique_ptr<CueOutput> SoundModule::Create(std::function<void()> beep) {
    auto player = std::make_unique<CuePlayer>();
    QObject::connect(player.get(), &CuePlayer::beepRequested, player.get(), std::move(beep));
    return player;
}
