// Plays the sound cues on the sound thread: one at a time, the system's beep for a missing clip or
// sound output. The output is open only around the cues, and let go of when the sound server fails.
#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "CueOutput.h"
#include "media/CueStream.h"

class QAudioSink;
class QIODevice;
class QTimer;

class CuePlayer : public QObject, public CueOutput {
    Q_OBJECT
public:
    /// Every clip is brought to this rate, in stereo, so one output stream serves them all.
    static constexpr int kRate = 44100;

    explicit CuePlayer(QObject* parent = nullptr);
    ~CuePlayer() override;

    void Play(const QString& name) override;
    void Prepare() override;

    /// The clip for a cue name, brought to the output's format the first time it is asked for
    /// and kept; null when the executable has no such WAVE resource, or it is not a clip.
    const std::vector<std::int16_t>* Clip(const QString& name);
    /// The cue sounding now, as its samples.
    const tarvik::CueStream& Stream() const { return stream_; }

signals:
    /// Asks the UI thread for the system's default beep.
    void beepRequested();

private:
    /// Opens the output unless one is held; on failure nothing is held.
    bool OpenOutput();
    /// Stops feeding and lets go of the output, at once; harmless when none is held.
    void CloseOutput();
    void Feed();

    // By resource name (READY, SEC, END): only the cues that have sounded, a few hundred KB each.
    std::map<QString, std::vector<std::int16_t>> clips_;
    tarvik::CueStream stream_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* output_ = nullptr; // the sink's input, while it runs
    QTimer* feed_;                // tops up the output while a cue sounds
    QTimer* rest_;                // pauses the output a while after the last cue ended
    QTimer* close_;               // and closes it a while later, when no cue followed
};
