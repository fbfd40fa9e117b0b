// What the sound module offers the window: a cue player, made on the sound thread and used there.
#pragma once

#include <QObject>
#include <QString>
#include <QtPlugin>

#include <functional>
#include <memory>

class CueOutput {
public:
    virtual ~CueOutput() = default;
    /// Cuts off whatever cue is sounding and starts `name` (matched without regard to case); a
    /// cue without a clip, or without a working sound output, calls the player's beep instead.
    virtual void Play(const QString& name) = 0;
    /// Opens the sound output ahead of a cue that is due soon, so that it sounds on time; the
    /// output is let go of again when no cue comes.
    virtual void Prepare() = 0;
};

class CueOutputFactory {
public:
    virtual ~CueOutputFactory() = default;
    /// A new player, living on the calling thread; `beep` is called there for each cue that
    /// cannot sound.
    virtual std::unique_ptr<CueOutput> Create(std::function<void()> beep) = 0;
};

#define CueOutputFactory_iid "org.brakmoor.Tarvik.CueOutputFactory/2"
Q_DECLARE_INTERFACE(CueOutputFactory, CueOutputFactory_iid)
