// Plays the sound cues on the audio thread: one at a time, the system's beep for a missing clip.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "media/CueStream.h"

class QAudioSink;
class QIODevice;
class QTimer;

class CuePlayer : public QObject {
    Q_OBJECT
public:
    /// Every clip is brought to this rate, in stereo, so one output stream serves them all.
    static constexpr int kRate = 44100;

    /// The cue names that have clips: "ready", "sec" and "end".
    static const QStringList& CueNames();

    explicit CuePlayer(QObject* parent = nullptr);
    ~CuePlayer() override;

    /// Decodes every clip from the executable's WAVE resources, so that the first cue is ready
    /// when it is asked for.
    Q_INVOKABLE void Load();
    /// Cuts off whatever cue is sounding and starts `name` (matched without regard to case); a
    /// cue without a clip, or without a working sound output, gives the system's beep instead.
    Q_INVOKABLE void Play(const QString& name);

    /// The decoded clip for a cue name, or null.
    const std::vector<std::int16_t>* Clip(const QString& name) const;
    /// The cue sounding now, as its samples.
    const tarvik::CueStream& Stream() const { return stream_; }

signals:
    /// Asks the UI thread for the system's default beep.
    void beepRequested();

private:
    bool OpenOutput();
    void Feed();

    std::map<QString, std::vector<std::int16_t>> clips_; // by resource name: READY, SEC, END
    tarvik::CueStream stream_;
    std::unique_ptr<QAudioSink> sink_;
    QIODevice* output_ = nullptr; // the sink's input, while it runs
    QTimer* feed_;                // tops up the output while a cue sounds
    QTimer* rest_;                // pauses the output a while after the last cue ended
    bool loaded_ = false;
};
