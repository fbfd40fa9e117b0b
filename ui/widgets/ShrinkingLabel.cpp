/*
 * Drops the text-based minimum to zero; the preferred size stays QLabel's.
 */
#include "ShrinkingLabel.h"

QSize ShrinkingLabel::minimumSizeHint() const {
    return {0, 0};
}
