// Planted as Tarvik's sound module, with its plugin metadata.
#include <QObject>
#include <QtPlugin>

#include "PlantedDll.h"

class PlantedSound : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.brakmoor.Tarvik.CueOutputFactory/2")
};

#include "planted_sound.moc"
