/*
 * Converts colours, adjusts widgets' palettes and fonts, and turns BMP resources into pixmaps and
 * icons. The setters compare first and leave the widget alone when nothing would change.
 * ButtonPicture and MainIcon both take their sizes from PictureSizesOf, but the first hands them
 * to an engine that decodes on demand, while the second decodes each picture at once.
 */
#include "widgets/Looks.h"

#include <QFile>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <algorithm>

#include "PictureSizes.h"
#include "media/BitmapFile.h"
#include "media/ResourceName.h"
#include "widgets/ScaledPicture.h"

namespace looks {

// Red is the low byte: 0x00FF8000 becomes red 0, green 128, blue 255.
QColor ToQColor(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>(bgr >> 8 & 0xFF),
                  static_cast<int>(bgr >> 16 & 0xFF));
}

std::uint32_t FromQColor(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) |
           static_cast<std::uint32_t>(colour.green()) << 8 |
           static_cast<std::uint32_t>(colour.blue()) << 16;
}

QColor Colour(const QWidget* widget, QPalette::ColorRole role) {
    return widget->palette().color(role);
}

// A matching colour that the palette does not mark as set is still written, so that it stops
// following the inherited palette.
void SetColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    // A palette set anew repaints the widget and its children, even with the same colours.
    if (widget->palette().isBrushSet(QPalette::Current, role) &&
        widget->palette().color(role) == colour)
        return;
    QPalette p = widget->palette();
    p.setColor(role, colour);
    widget->setPalette(p);
}

void FitFont(QLabel* label, int points) {
    constexpr int kMargin = 8;
    QFont font = label->font();
    // Starting from the full size, not the current one, lets a shorter text grow back.
    font.setPointSize(points);
    const int room = label->contentsRect().width() - 2 * kMargin;
    const int needed = QFontMetrics(font).horizontalAdvance(label->text());
    // Width grows roughly in proportion to point size, so one division is enough: 20 points
    // needing 125 pixels in a room of 100 become 16. A label without room yet keeps the full size,
    // which also avoids a zero or negative font size.
    if (room > 0 && needed > room)
        font.setPointSizeF(points * static_cast<qreal>(room) / needed);
    if (font != label->font())
        label->setFont(font);
}

QPixmap BitmapResource(const QString& path) {
    // Read here rather than by the toolkit's image reader, which loads and asks every image
    // plugin installed before it turns to its own BMP reader.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    const auto bitmap = tarvik::ParseBitmap(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!bitmap)
        return {};
    // Pixels are copied unconverted, so they must already be 32-bit ARGB values, top row first.
    QImage image(bitmap->width, bitmap->height, QImage::Format_ARGB32);
    for (int y = 0; y < bitmap->height; ++y)
        std::copy_n(bitmap->pixels.begin() + std::ptrdiff_t{y} * bitmap->width, bitmap->width,
                    reinterpret_cast<std::uint32_t*>(image.scanLine(y)));
    return QPixmap::fromImage(std::move(image));
}

QList<int> PictureSizesOf(std::string_view name) {
    const std::string stored = tarvik::ResourceName(name);
    QList<int> sizes;
    // Table order is kept, since callers rely on the design size coming first; zero entries are
    // skipped.
    for (const PictureSizes& row : kPictureSizes)
        if (tarvik::ResourceName(row.name) == stored)
            for (const int size : row.sizes)
                if (size != 0)
                    sizes << size;
    return sizes;
}

QIcon ButtonPicture(std::string_view name) {
    const QString resource =
        QStringLiteral(":/BITMAP/") + QString::fromStdString(tarvik::ResourceName(name));
    QList<int> sizes = PictureSizesOf(name);
    // ScaledPicture reads the first and last size unchecked, so an empty list must not reach it.
    if (sizes.isEmpty())
        return {};
    return QIcon(new ScaledPicture(resource, std::move(sizes)));
}

QIcon MainIcon() {
    QIcon icon;
    for (const int size : PictureSizesOf("icon"))
        icon.addPixmap(BitmapResource(QStringLiteral(":/ICON/MAINICON%1").arg(size)));
    return icon;
}

} // namespace looks
