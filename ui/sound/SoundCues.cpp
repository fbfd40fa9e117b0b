#include "sound/SoundCues.h"

#include <QApplication>
#include <QThread>

#include "sound/CuePlayer.h"

SoundCues::SoundCues(QObject* parent)
    : QObject(parent), thread_(new QThread), player_(new CuePlayer) {
    // The audio system may be slow to answer, or absent: it is only ever waited for on this
    // thread, never on the UI thread.
    thread_->setObjectName(QStringLiteral("Tarvik sound"));
    player_->moveToThread(thread_);
    connect(thread_, &QThread::finished, player_, &QObject::deleteLater);
    connect(player_, &CuePlayer::beepRequested, this, [] { QApplication::beep(); });
}

void SoundCues::Start() {
    if (thread_->isRunning())
        return;
    thread_->start();
    QMetaObject::invokeMethod(player_, &CuePlayer::Load, Qt::QueuedConnection);
}

SoundCues::~SoundCues() {
    if (!thread_->isRunning()) {
        delete player_; // never started: nothing runs on the thread
        delete thread_;
        return;
    }
    thread_->quit();
    // A sound system that hangs must not keep the program from ending: leave the thread to the
    // end of the process rather than wait for it.
    if (thread_->wait(2000))
        delete thread_;
}

void SoundCues::Play(std::string_view name) {
    const QString cue = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    emit requested(cue);
    Start();
    QMetaObject::invokeMethod(
        player_, [player = player_, cue] { player->Play(cue); }, Qt::QueuedConnection);
}
