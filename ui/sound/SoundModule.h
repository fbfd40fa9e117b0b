// The sound module's entry: QPluginLoader finds this object and asks it for cue players.
#pragma once

#include <QObject>

#include "CueOutput.h"

class SoundModule : public QObject, public CueOutputFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID CueOutputFactory_iid)
    Q_INTERFACES(CueOutputFactory)
public:
    std::unique_ptr<CueOutput> Create(std::function<void()> beep) override;
};
