#include "widgets/RemoteMark.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kSide = 24;

} // namespace

RemoteMark::RemoteMark(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("markRemote"));
    setToolTip(QStringLiteral("手机遥控已开启：点击查看链接"));
    setAccessibleName(QStringLiteral("遥控链接"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    resize(sizeHint());
}

void RemoteMark::SetColour(const QColor& colour) {
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
}

QSize RemoteMark::sizeHint() const {
    return {kSide, kSide};
}

void RemoteMark::paintEvent(QPaintEvent*) {
    // A dot and two arcs above it: the sign of a signal sent through the air.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF base(width() / 2.0, height() - 5.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour_);
    painter.drawEllipse(base, 2.5, 2.5);
    QPen arc(colour_, 2.2, Qt::SolidLine, Qt::RoundCap);
    painter.setPen(arc);
    painter.setBrush(Qt::NoBrush);
    for (const double radius : {8.0, 14.0})
        painter.drawArc(QRectF(base.x() - radius, base.y() - radius, 2 * radius, 2 * radius),
                        45 * 16, 90 * 16);
}
