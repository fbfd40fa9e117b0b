#include "SoundCues.h"

#include <QCoreApplication>
#include <QDir>

QStringList SoundCues::ModulePlaces() {
    const QString here = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    return {QDir::toNativeSeparators(here + QStringLiteral(TARVIK_SOUND_MODULE))};
}
