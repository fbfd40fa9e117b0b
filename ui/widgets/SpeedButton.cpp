#include "widgets/SpeedButton.h"

#include <QPainter>

#include <cmath>

#include "widgets/Looks.h"

namespace {
constexpr int kWidth = 40;
constexpr int kHeight = 60;
constexpr int kPicture = 32;
constexpr int kGap = 5; // between picture and caption
constexpr int kCaptionPixels = 13;
} // namespace

SpeedButton::SpeedButton(QWidget* parent) : QAbstractButton(parent) {
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::NoFocus);
    setIconSize(QSize(kPicture, kPicture));
    QFont caption = looks::YaHei();
    caption.setPixelSize(kCaptionPixels);
    setFont(caption);
    setAttribute(Qt::WA_Hover);
}

QSize SpeedButton::sizeHint() const {
    return QSize(kWidth, kHeight);
}

void SpeedButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Flat: only a faint plate while the pointer is over it or it is held down.
    if (isEnabled() && (isDown() || underMouse())) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, isDown() ? 90 : 45));
        p.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 4, 4);
    }
    const int captionHeight = fontMetrics().height();
    const int top = (height() - (kPicture + kGap + captionHeight)) / 2;
    // The picture drawn for the screen's scale, placed on whole screen pixels: at 150 % a
    // picture that began half-way into one would be smeared over two.
    const qreal scale = devicePixelRatioF();
    const QPixmap picture = icon().pixmap(iconSize(), scale);
    const QPoint origin = mapTo(window(), QPoint(0, 0)); // the window's are whole screen pixels
    const auto onPixels = [scale](int from, int at) {
        return std::round((from + at) * scale) / scale - from;
    };
    p.drawPixmap(QRectF(onPixels(origin.x(), (width() - kPicture) / 2), onPixels(origin.y(), top),
                        kPicture, kPicture),
                 picture, QRectF(picture.rect()));
    p.setPen(Qt::white);
    p.drawText(QRect(0, top + kPicture + kGap, width(), captionHeight),
               Qt::AlignHCenter | Qt::AlignTop, text());
}

void SpeedButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    update();
}

void SpeedButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    update();
}
