// The count-down's digits: a label that takes the size the window gives it, so that a new text
// asks the layout for no new measurement (each tick would otherwise shape the text once more).
#pragma once

#include <QLabel>

class DigitsLabel : public QLabel {
public:
    using QLabel::QLabel;

    /// The label's minimum size: the window sizes it, and the digits shrink to fit.
    QSize sizeHint() const override;
    /// The same.
    QSize minimumSizeHint() const override;
};
