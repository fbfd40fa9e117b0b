#include "GlyphLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

// Room on either side of a character for what its shape draws beyond its advance.
qreal Margin(const QFontMetricsF& metrics) {
    return std::ceil(metrics.height() / 8);
}

} // namespace

void GlyphLabel::paintEvent(QPaintEvent*) {
    const QFontMetricsF metrics(font());
    QStringList characters;
    QList<qreal> advances;
    qreal width = 0;
    for (const char32_t code : text().toUcs4()) {
        characters << QString::fromUcs4(&code, 1);
        advances << metrics.horizontalAdvance(characters.back());
        width += advances.back();
    }
    const QRectF room = contentsRect();
    qreal x = room.left();
    if (alignment() & Qt::AlignHCenter)
        x += (room.width() - width) / 2;
    else if (alignment() & Qt::AlignRight)
        x += room.width() - width;
    const qreal top = room.top() + (room.height() - metrics.height()) / 2;
    const qreal margin = Margin(metrics);
    QPainter painter(this);
    for (qsizetype i = 0; i < characters.size(); ++i) {
        painter.drawPixmap(QPointF(x - margin, top), Glyph(characters[i]));
        x += advances[i];
    }
}

void GlyphLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        glyphs_.clear();
    ShrinkingLabel::changeEvent(event);
}

const QPixmap& GlyphLabel::Glyph(const QString& character) {
    auto found = glyphs_.find(character);
    if (found != glyphs_.end())
        return *found;
    const QFontMetricsF metrics(font());
    const qreal margin = Margin(metrics);
    const qreal ratio = devicePixelRatioF();
    const QSizeF size(metrics.horizontalAdvance(character) + 2 * margin, metrics.height());
    QPixmap glyph((size * ratio).toSize() + QSize(1, 1));
    glyph.setDevicePixelRatio(ratio);
    glyph.fill(Qt::transparent);
    QPainter painter(&glyph);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(QPointF(margin, metrics.ascent()), character);
    painter.end();
    return *glyphs_.insert(character, glyph);
}
