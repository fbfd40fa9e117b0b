// Plays the sound cues through the system's own sound service (PlaySoundW on Windows), from the
// executable's WAVE resources: one at a time, the system's default sound for a missing clip.
#pragma once

#include <QObject>

#include "CueOutput.h"

class SystemCuePlayer : public QObject, public CueOutput {
    Q_OBJECT
public:
    explicit SystemCuePlayer(QObject* parent = nullptr);

    /// Hands the cue to the system and returns; the system cuts off whatever cue is sounding.
    void Play(const QString& name) override;
    /// Nothing to open ahead: the system keeps its own output.
    void Prepare() override {}
};
