#include "ScreenAwake.h"

#include <QWidget>

ScreenAwake::ScreenAwake(QWidget* window) : QObject(window), hold_(MakeHold(window)) {}

ScreenAwake::~ScreenAwake() = default;

void ScreenAwake::Follow(const tarvik::Snapshot& now) {
    switch (rule_.Follow(now)) {
    case tarvik::ScreenHold::Take:
        hold_->Take();
        break;
    case tarvik::ScreenHold::LetGo:
        hold_->LetGo();
        break;
    case tarvik::ScreenHold::Keep:
        break;
    }
}
