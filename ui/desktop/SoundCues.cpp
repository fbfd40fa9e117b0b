#include "SoundCues.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QThread>

#include <cstdio>
#include <memory>

#include "sound/CueOutput.h"

// The sound thread's end: loads the module and holds its player.
class CueHost : public QObject {
    Q_OBJECT
public:
    explicit CueHost(QStringList places) : places_(std::move(places)) {}

    void Open() {
        if (opened_)
            return;
        opened_ = true;
        const QString place = FirstPresent();
        if (place.isEmpty()) {
            Say(QStringLiteral("no sound module at %1").arg(places_.join(QStringLiteral(" nor "))));
            return;
        }
        QPluginLoader loader(place);
        auto* factory = qobject_cast<CueOutputFactory*>(loader.instance());
        if (!factory) {
            Say(QStringLiteral("the sound module %1 does not load (%2)")
                    .arg(QDir::toNativeSeparators(place), loader.errorString()));
            return;
        }
        output_ = factory->Create([this] { emit beepRequested(); });
    }

    void Play(const QString& cue) {
        Open();
        if (output_)
            output_->Play(cue);
        else
            emit beepRequested();
    }

    void Prepare() {
        Open();
        if (output_)
            output_->Prepare();
    }

signals:
    void beepRequested();

private:
    QString FirstPresent() const {
        for (const QString& place : places_)
            if (QFileInfo(place).isFile())
                return place;
        return {};
    }

    static void Say(const QString& what) {
        std::fprintf(stderr, "Tarvik: %s; the cues are the system's beep\n", qPrintable(what));
    }

    QStringList places_;
    bool opened_ = false;
    std::unique_ptr<CueOutput> output_;
};

SoundCues::SoundCues(QObject* parent, QStringList modulePlaces)
    : QObject(parent), thread_(new QThread), host_(new CueHost(std::move(modulePlaces))) {
    // The sound system may be slow to answer, or absent: it is only ever waited for on this
    // thread, never on the UI thread.
    thread_->setObjectName(QStringLiteral("Tarvik sound"));
    host_->moveToThread(thread_);
    connect(thread_, &QThread::finished, host_, &QObject::deleteLater);
    connect(host_, &CueHost::beepRequested, this, [this] {
        emit beeped();
        QApplication::beep();
    });
}

void SoundCues::Start() {
    if (thread_->isRunning())
        return;
    thread_->start();
    QMetaObject::invokeMethod(host_, &CueHost::Open, Qt::QueuedConnection);
}

SoundCues::~SoundCues() {
    if (!thread_->isRunning()) {
        delete host_; // never started: nothing runs on the thread
        delete thread_;
        return;
    }
    thread_->quit();
    // A sound system that hangs must not keep the program from ending: leave the thread to the
    // end of the process rather than wait for it.
    if (thread_->wait(2000))
        delete thread_;
}

void SoundCues::Prepare() {
    Start();
    QMetaObject::invokeMethod(host_, &CueHost::Prepare, Qt::QueuedConnection);
}

void SoundCues::Play(std::string_view name) {
    const QString cue = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    emit requested(cue);
    Start();
    QMetaObject::invokeMethod(
        host_, [host = host_, cue] { host->Play(cue); }, Qt::QueuedConnection);
}

#include "SoundCues.moc"
