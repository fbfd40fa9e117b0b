#include "FullScreenSwitch.h"

#include <QWidget>

#include "faces/CountdownFace.h"

FullScreenSwitch::FullScreenSwitch(QWidget* window, CountdownFace* face, QWidget* bar)
    : window_(window), face_(face), bar_(bar) {}

bool FullScreenSwitch::IsFullScreen() const {
    return window_->windowState().testFlag(Qt::WindowFullScreen);
}

void FullScreenSwitch::Toggle(bool hideBar) {
    // The full-screen state is the border-less view: the system drops the frame and title bar
    // for it, and gives them back, with the earlier size and place, in the normal state.
    if (IsFullScreen()) {
        face_->SetFullScreen(false);
        window_->showNormal();
        bar_->show();
    } else {
        face_->SetFullScreen(true);
        window_->showFullScreen();
        if (hideBar)
            bar_->hide();
    }
}
