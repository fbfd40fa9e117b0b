#include "widgets/Looks.h"

#include <QFontDatabase>

namespace looks {

QFont YaHei() {
    // The font Tarvik carries (RegisterCarriedFonts), the same on every machine; a text it does
    // not own (a path in an error message) falls back to the system's fonts.
    QFont font;
    font.setFamilies({kCarriedFamily});
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void RegisterCarriedFonts() {
    for (const char* weight : {"Regular", "Bold"})
        QFontDatabase::addApplicationFont(
            QStringLiteral(":/fonts/TarvikSans-%1.otf").arg(QLatin1String(weight)));
}

} // namespace looks
