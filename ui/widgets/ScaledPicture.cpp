/*
 * Acts as the engine behind a QIcon: a requested size is matched to an available picture, which is
 * decoded on first use and kept in a map. Painting takes the same path after converting its
 * rectangle to device pixels. Clones share that map, so a picture decoded through one serves the
 * others.
 */
#include "widgets/ScaledPicture.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

#include "widgets/Looks.h"

ScaledPicture::ScaledPicture(const QString& resource, QList<int> sizes)
    : pictures_(std::make_shared<Pictures>(Pictures{resource, std::move(sizes), {}})) {}

// Relies on a non-empty, ascending list: with 32, 48 and 64, a request for 40 gives 48 and one for
// 100 gives 64.
int ScaledPicture::SizeFor(const QSize& size) const {
    const int wanted = std::max(size.width(), size.height());
    for (const int available : pictures_->sizes)
        if (available >= wanted)
            return available;
    return pictures_->sizes.back();
}

QPixmap ScaledPicture::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) {
    const QPixmap picture = Decoded(SizeFor(size));
    if (mode == QIcon::Normal || mode == QIcon::Active || !QApplication::style())
        return picture;
    // A disabled or selected button's picture as the style shows one: greyed, or tinted.
    QStyleOption option;
    option.palette = QGuiApplication::palette();
    return QApplication::style()->generatedIconPixmap(mode, picture, &option);
}

QPixmap ScaledPicture::Decoded(int chosen) {
    auto found = pictures_->decoded.find(chosen);
    if (found == pictures_->decoded.end()) {
        const QString path = chosen == pictures_->sizes.front()
                                 ? pictures_->resource
                                 : pictures_->resource + QLatin1Char('-') + QString::number(chosen);
        // A failed decode is stored too, as a null pixmap, and is not tried again.
        found = pictures_->decoded.emplace(chosen, looks::BitmapResource(path)).first;
    }
    return found->second;
}

void ScaledPicture::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                          QIcon::State state) {
    // At a scale of 1.5 a 32-unit rectangle asks for 48 pixels; drawPixmap then fits the result
    // into the rectangle.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawPixmap(rect, pixmap(rect.size() * scale, mode, state));
}

QSize ScaledPicture::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    // Never more than was asked for: with 32 the smallest picture, a request for 20 reports 20.
    const int chosen = std::min(SizeFor(size), std::max(size.width(), size.height()));
    return QSize(chosen, chosen);
}

QList<QSize> ScaledPicture::availableSizes(QIcon::Mode, QIcon::State) {
    QList<QSize> sizes;
    for (const int size : pictures_->sizes)
        sizes << QSize(size, size);
    return sizes;
}

QIconEngine* ScaledPicture::clone() const {
    return new ScaledPicture(*this);
}
