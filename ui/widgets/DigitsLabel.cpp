/*
 * Both size hints return the set minimum, so neither measures the text.
 */
#include "DigitsLabel.h"

QSize DigitsLabel::sizeHint() const {
    return minimumSize();
}

QSize DigitsLabel::minimumSizeHint() const {
    return minimumSize();
}
