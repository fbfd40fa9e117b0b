// The window's side of the sound cues: a request returns at once; the sound module, loaded on the
// sound thread, plays the clip there.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <string_view>

class CueHost;
class QThread;

class SoundCues : public QObject {
    Q_OBJECT
public:
    /// Where the sound module is looked for, in this order: beside the executable (the portable
    /// bundle, the build), then, on Linux, in the installed program's library folder. On Windows
    /// only beside it: a folder next to the program's may be anyone's (C:\lib beside a copy in
    /// C:\Tarvik).
    static QStringList ModulePlaces();

    explicit SoundCues(QObject* parent = nullptr, QStringList modulePlaces = ModulePlaces());
    ~SoundCues() override;

    /// Starts the sound thread, which loads the sound module; once is enough, and a cue asked
    /// for before it starts it. Without a module that loads, one line on standard error says
    /// where it was looked for, and every cue is the system's beep.
    void Start();
    /// Asks for a cue by name ("ready", "sec", "end", "warn", "urgent") and returns without waiting
    /// for audio.
    void Play(std::string_view name);
    /// Says that a cue is due in about a second: the sound output is opened now, so that it
    /// sounds on time. Returns at once.
    void Prepare();

signals:
    /// Each cue asked for, as it is asked for.
    void requested(const QString& name);
    /// The system's beep, sounded in place of a cue.
    void beeped();

private:
    QThread* thread_;
    CueHost* host_; // lives on the sound thread once it runs
};
