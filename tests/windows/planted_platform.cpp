// Planted as a Qt platform plugin named "windows", with the metadata the toolkit looks for.
#include <QObject>
#include <QtPlugin>

#include "PlantedDll.h"

class PlantedPlatform : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                          "planted_platform.json")
};

#include "planted_platform.moc"
