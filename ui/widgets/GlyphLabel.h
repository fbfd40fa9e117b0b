// A line of large text that changes every second (the exam board's clock, its times left): each
// character is drawn once into a picture of its own and then copied, since the toolkit fills a
// large letter from its outline at every paint. A label that the layout may shrink to nothing.
#pragma once

#include <QHash>
#include <QPixmap>

#include "ShrinkingLabel.h"

class GlyphLabel : public ShrinkingLabel {
public:
    using ShrinkingLabel::ShrinkingLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// The picture of `character` in the label's font and colour, drawn the first time.
    const QPixmap& Glyph(const QString& character);

    QHash<QString, QPixmap> glyphs_;
};
