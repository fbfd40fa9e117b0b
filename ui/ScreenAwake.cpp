#include "ScreenAwake.h"

void ScreenAwake::Follow(const tarvik::Snapshot& now) {
    switch (rule_.Follow(now)) {
    case tarvik::ScreenHold::Take:
        Take();
        break;
    case tarvik::ScreenHold::LetGo:
        LetGo();
        break;
    case tarvik::ScreenHold::Keep:
        break;
    }
}
