#include "FullScreenView.h"

#include <QFontMetrics>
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
    points_ = points;
    Fit();
}

void FullScreenView::TextChanged() {
    if (digits_->text().size() != fittedLength_)
        Fit();
}

void FullScreenView::Resized() {
    Fit();
}

void FullScreenView::Fit() {
    // A few pixels of the background on either side.
    constexpr int kMargin = 8;
    fittedLength_ = digits_->text().size();
    QFont font = digits_->font();
    font.setPointSize(points_);
    const int room = digits_->contentsRect().width() - 2 * kMargin;
    const int needed = QFontMetrics(font).horizontalAdvance(digits_->text());
    if (room > 0 && needed > room)
        font.setPointSizeF(points_ * static_cast<qreal>(room) / needed);
    if (font != digits_->font())
        digits_->setFont(font);
}
