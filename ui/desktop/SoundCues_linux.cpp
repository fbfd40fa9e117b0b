#include "SoundCues.h"

#include <QCoreApplication>
#include <QDir>

QStringList SoundCues::ModulePlaces() {
    const QString here = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const QString name = QStringLiteral(TARVIK_SOUND_MODULE);
    return {QDir::toNativeSeparators(here + name),
            QDir::toNativeSeparators(
                QDir::cleanPath(here + QStringLiteral(TARVIK_SOUND_LIBDIR "/") + name))};
}
