#include "CuePlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>

#include "media/ResourceName.h"
#include "media/WaveClip.h"

namespace {

QString ResourceName(const QString& cue) {
    return QString::fromStdString(tarvik::ResourceName(cue.toStdString()));
}

constexpr int kFrameBytes = 4; // 16-bit stereo
// About 60 ms held by the output: a new cue cuts the old one that soon.
constexpr qsizetype kBufferBytes = CuePlayer::kRate * 6 / 100 * kFrameBytes;
constexpr int kFeedMs = 15;
// Long enough for the output to play what it holds after the last cue ended.
constexpr int kRestAfterMs = 300;
// An open output keeps the sound server's client awake: it is closed when no cue followed the
// last one for this long, longer than the second between two ticks.
constexpr int kCloseAfterMs = 2000;

} // namespace

CuePlayer::CuePlayer(QObject* parent)
    : QObject(parent), feed_(new QTimer(this)), rest_(new QTimer(this)), close_(new QTimer(this)) {
    feed_->setInterval(kFeedMs);
    feed_->setTimerType(Qt::PreciseTimer);
    connect(feed_, &QTimer::timeout, this, &CuePlayer::Feed);
    rest_->setSingleShot(true);
    rest_->setInterval(kRestAfterMs);
    connect(rest_, &QTimer::timeout, this, [this] {
        if (sink_)
            sink_->suspend();
    });
    close_->setSingleShot(true);
    close_->setInterval(kCloseAfterMs);
    connect(close_, &QTimer::timeout, this, &CuePlayer::CloseOutput);
}

CuePlayer::~CuePlayer() {
    CloseOutput();
}

const std::vector<std::int16_t>* CuePlayer::Clip(const QString& name) {
    const QString resource = ResourceName(name);
    if (const auto found = clips_.find(resource); found != clips_.end())
        return &found->second;
    QFile file(QStringLiteral(":/WAVE/") + resource);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    const auto clip = tarvik::ParseWave(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (!clip)
        return nullptr;
    return &clips_.emplace(resource, tarvik::ToStereo(*clip, kRate)).first->second;
}

void CuePlayer::Play(const QString& name) {
    const std::vector<std::int16_t>* clip = Clip(name);
    if (!clip || !OpenOutput()) {
        stream_.Start(nullptr); // the cue before is cut all the same
        emit beepRequested();
        return;
    }
    stream_.Start(clip);
    rest_->stop();
    close_->stop();
    if (sink_->state() == QAudio::SuspendedState)
        sink_->resume();
    feed_->start();
    Feed();
}

void CuePlayer::Prepare() {
    if (stream_.Playing() || !OpenOutput())
        return;
    if (sink_->state() != QAudio::SuspendedState)
        sink_->suspend();
    close_->start();
}

bool CuePlayer::OpenOutput() {
    if (output_)
        return true;
    CloseOutput();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(kRate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->setBufferSize(kBufferBytes);
    QIODevice* output = sink_->start();
    if (!output || sink_->error() != QAudio::NoError) {
        CloseOutput();
        return false;
    }
    output_ = output;
    // A sink that stops by itself has lost its server (or its device) and has already deleted
    // its input: nothing may be written to it from here on.
    connect(sink_.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::StoppedState)
            CloseOutput();
    });
    return true;
}

void CuePlayer::CloseOutput() {
    feed_->stop();
    rest_->stop();
    close_->stop();
    output_ = nullptr;
    // What was sounding is gone with the output; a stream left playing would keep Prepare from
    // opening the next one.
    stream_.Start(nullptr);
    if (!sink_)
        return;
    // This may run inside the sink's own signal: it is deleted once that has returned.
    QAudioSink* sink = sink_.release();
    sink->disconnect(this);
    sink->stop();
    sink->deleteLater();
}

void CuePlayer::Feed() {
    if (!stream_.Playing()) {
        feed_->stop();
        rest_->start();
        close_->start();
        return;
    }
    // A stream whose server went away reports no room as -1, before the sink has heard of it;
    // a write to it then would fail inside the sound library and keep its lock.
    const qsizetype free = sink_->bytesFree();
    if (free < 0) {
        CloseOutput();
        return;
    }
    const auto room = static_cast<std::size_t>(free / kFrameBytes * 2);
    const std::span<const std::int16_t> part = stream_.Take(room);
    output_->write(reinterpret_cast<const char*>(part.data()),
                   static_cast<qint64>(part.size_bytes()));
}
