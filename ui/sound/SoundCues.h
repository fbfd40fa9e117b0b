// The window's side of the sound cues: a request returns at once, the clip plays on its own thread.
#pragma once

#include <QObject>
#include <QString>

#include <string_view>

class CuePlayer;
class QThread;

class SoundCues : public QObject {
    Q_OBJECT
public:
    explicit SoundCues(QObject* parent = nullptr);
    ~SoundCues() override;

    /// Starts the sound thread, which loads the clips; once is enough, and a cue asked for
    /// before it starts it.
    void Start();
    /// Asks for a cue by name ("ready", "sec", "end") and returns without waiting for audio.
    void Play(std::string_view name);

signals:
    /// Each cue asked for, as it is asked for.
    void requested(const QString& name);

private:
    QThread* thread_;
    CuePlayer* player_;
};
