#include "FullScreenView.h"

#include <QLabel>
#include <QWidget>

FullScreenView::FullScreenView(QWidget* window, QLabel* digits, QWidget* bar)
    : window_(window), digits_(digits), bar_(bar) {}

bool FullScreenView::IsFullScreen() const {
    return window_->windowState().testFlag(Qt::WindowFullScreen);
}

void FullScreenView::Toggle(bool hideBar) {
    // The full-screen state is the border-less view: the system drops the frame and title bar
    // for it, and gives them back, with the earlier size and place, in the normal state.
    if (IsFullScreen()) {
        SetDigitPoints(kNormalPoints);
        window_->showNormal();
        bar_->show();
    } else {
        SetDigitPoints(kFullScreenPoints);
        window_->showFullScreen();
        if (hideBar)
            bar_->hide();
    }
}

void FullScreenView::SetDigitPoints(int points) {
    QFont font = digits_->font();
    font.setPointSize(points);
    digits_->setFont(font);
}
