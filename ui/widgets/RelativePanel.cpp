#include "widgets/RelativePanel.h"

#include <QMouseEvent>

#include <algorithm>

namespace {

// The corner's gap to the bar's right end.
constexpr int kCornerMargin = 8;

} // namespace

RelativePanel::RelativePanel(QWidget* parent) : QWidget(parent) {}

void RelativePanel::SetRow(std::vector<QWidget*> row, QWidget* anchor) {
    row_ = std::move(row);
    anchor_ = anchor;
    Arrange();
}

void RelativePanel::SetCorner(QWidget* corner) {
    corner_ = corner;
    Arrange();
}

void RelativePanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Arrange();
}

void RelativePanel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The buttons take only the left button, so a double-click of another one over them comes
    // here as well: it switches nothing.
    event->accept();
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void RelativePanel::Arrange() {
    if (corner_)
        corner_->move(width() - corner_->width() - kCornerMargin,
                      (height() - corner_->height()) / 2);
    const auto found = std::find(row_.begin(), row_.end(), anchor_);
    if (found == row_.end())
        return;
    int left = (width() - anchor_->width()) / 2;
    for (auto it = found; it != row_.begin();)
        left -= (*--it)->width();
    for (QWidget* w : row_) {
        w->move(left, (height() - w->height()) / 2);
        left += w->width();
    }
}
