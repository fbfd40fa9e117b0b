#include "widgets/Looks.h"

namespace looks {

QFont YaHei() {
    QFont font;
    font.setFamilies({QStringLiteral("微软雅黑"), QStringLiteral("Microsoft YaHei")});
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void RegisterCarriedFonts() {
    // Windows has the design's font of its own.
}

} // namespace looks
