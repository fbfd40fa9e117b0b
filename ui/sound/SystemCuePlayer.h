// Plays the sound cues through the system's own sound service (PlaySoundW on Windows), from the
// executable's WAVE resources: one at a time, the system's default sound for a missing clip.
// Ahead of the last seconds' cues it keeps an output open, playing silence, so that a projector's
// HDMI or a Bluetooth speaker, which drop the first few hundred milliseconds after silence,
// sound each cue from its start.
#pragma once

#include <QObject>

#include <memory>

#include "CueOutput.h"

class QTimer;

class SystemCuePlayer : public QObject, public CueOutput {
    Q_OBJECT
public:
    explicit SystemCuePlayer(QObject* parent = nullptr);
    ~SystemCuePlayer() override;

    /// Hands the cue to the system and returns; the system cuts off whatever cue is sounding.
    void Play(const QString& name) override;
    /// Opens a silent stream on the system's output, where none is open, and keeps it until
    /// kKeepMs after the last cue or Prepare.
    void Prepare() override;

    /// How long the silent stream outlives the last cue asked for: the longest cue and 2 s.
    static constexpr int kKeepMs = 3000;

private:
    struct Silence;
    void Close();

    std::unique_ptr<Silence> silence_;
    QTimer* closing_;
};
