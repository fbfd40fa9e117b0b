#include "Looks.h"

#include <QIcon>
#include <QStringList>

namespace looks {

QFont YaHei() {
    QFont font;
    // Noto Sans CJK and Source Han Sans come with a real bold face; WenQuanYi only with a
    // regular one, which the toolkit does not thicken.
    font.setFamilies({QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
                      QStringLiteral("WenQuanYi Micro Hei"),
                      QStringLiteral("Droid Sans Fallback")});
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QColor ToQColor(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>(bgr >> 8 & 0xFF),
                  static_cast<int>(bgr >> 16 & 0xFF));
}

std::uint32_t FromQColor(const QColor& colour) {
    return static_cast<std::uint32_t>(colour.red()) |
           static_cast<std::uint32_t>(colour.green()) << 8 |
           static_cast<std::uint32_t>(colour.blue()) << 16;
}

QPixmap Bitmap(std::string_view name) {
    const QString key =
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toUpper();
    // The format named: found by content, it would make the toolkit load every image plugin.
    return QPixmap(QStringLiteral(":/BITMAP/") + key, "BMP");
}

QIcon MainIcon() {
    QIcon icon;
    icon.addPixmap(QPixmap(QStringLiteral(":/ICON/MAINICON48"), "BMP"));
    icon.addPixmap(QPixmap(QStringLiteral(":/ICON/MAINICON32"), "BMP"));
    return icon;
}

} // namespace looks
