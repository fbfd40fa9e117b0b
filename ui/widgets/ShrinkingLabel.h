// A label that its layout may shrink to nothing: a line that appears in a window (full screen's
// title, its end time) and must not raise the window's minimum size, which would have the window
// resized, and so taken out of full screen.
#pragma once

#include <QLabel>

class ShrinkingLabel : public QLabel {
public:
    using QLabel::QLabel;

    /// Nothing: the label takes what room the layout has left.
    QSize minimumSizeHint() const override;
};
