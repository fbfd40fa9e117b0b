#include "SystemCuePlayer.h"

#include <windows.h>

#include <mmsystem.h>

SystemCuePlayer::SystemCuePlayer(QObject* parent) : QObject(parent) {}

void SystemCuePlayer::Play(const QString& name) {
    // Exactly these two flags: without SND_NODEFAULT a clip that cannot be found is the system's
    // default sound, and without SND_NOSTOP a new cue cuts off the one sounding. Resource names
    // are matched without regard to case. The result is not looked at: nothing is shown for it.
    PlaySoundW(reinterpret_cast<LPCWSTR>(name.utf16()), GetModuleHandleW(nullptr),
               SND_RESOURCE | SND_ASYNC);
}
