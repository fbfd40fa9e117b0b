// A button's picture at its design size and drawn anew at larger ones, each decoded only when a
// screen of that scale first asks for it.
#pragma once

#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QString>

#include <map>
#include <memory>

class ScaledPicture : public QIconEngine {
public:
    /// `resource` is the design bitmap's path (":/BITMAP/PLAY", `sizes.front()` pixels); the
    /// larger pictures are beside it as PATH-SIZE (":/BITMAP/PLAY-64"), `sizes` ascending.
    ScaledPicture(const QString& resource, QList<int> sizes);

    /// The smallest picture at least `size`, or the largest there is; for a disabled or selected
    /// `mode`, as the style shows such a picture.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

private:
    // Shared by the copies the toolkit makes of the icon, so that each size is decoded once.
    struct Pictures {
        QString resource;
        QList<int> sizes;
        std::map<int, QPixmap> decoded;
    };
    int SizeFor(const QSize& size) const;
    /// The picture of `size` pixels, one of `sizes`, decoded the first time it is asked for.
    QPixmap Decoded(int size);

    std::shared_ptr<Pictures> pictures_;
};
