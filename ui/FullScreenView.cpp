#include "FullScreenView.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWidget>

#include "widgets/Looks.h"

FullScreenView::FullScreenView(QWidget* window, QLabel* digits, QWidget* bar, QLabel* title,
                               QLabel* end)
    : window_(window), digits_(digits), bar_(bar), title_(title), end_(end) {
    title_->hide();
    end_->hide();
    looks::FitFont(end_, kEndPoints);
}

bool FullScreenView::IsFullScreen() const {
    return window_->windowState().testFlag(Qt::WindowFullScreen);
}

void FullScreenView::Toggle(bool hideBar) {
    // The full-screen state is the border-less view: the system drops the frame and title bar
    // for it, and gives them back, with the earlier size and place, in the normal state.
    // The lines go before the normal view comes back, and come before full screen: never a
    // line more in the normal window than its design.
    if (IsFullScreen()) {
        SetDigitPoints(kNormalPoints);
        PlaceLines(false);
        window_->showNormal();
        bar_->show();
    } else {
        SetDigitPoints(kFullScreenPoints);
        PlaceLines(true);
        window_->showFullScreen();
        if (hideBar)
            bar_->hide();
    }
}

void FullScreenView::ShowLines(bool title, bool end) {
    titleWanted_ = title;
    endWanted_ = end;
    PlaceLines(IsFullScreen());
}

void FullScreenView::TitleChanged() {
    looks::FitFont(title_, kTitlePoints);
}

void FullScreenView::PlaceLines(bool full) {
    title_->setVisible(full && titleWanted_);
    end_->setVisible(full && endWanted_);
    TitleChanged();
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
    TitleChanged();
}

void FullScreenView::Fit() {
    fittedLength_ = digits_->text().size();
    looks::FitFont(digits_, points_);
}
