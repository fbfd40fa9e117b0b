// The remote module's entry: QPluginLoader finds this object and asks it for the server.
#pragma once

#include <QObject>

#include "RemoteService.h"

class RemoteModule : public QObject, public RemoteServiceFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RemoteServiceFactory_iid)
    Q_INTERFACES(RemoteServiceFactory)
public:
    std::unique_ptr<RemoteService> Create(RemoteHost& host) override;
};
