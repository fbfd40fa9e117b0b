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

} // namespace

CuePlayer::CuePlayer(QObject* parent)
    : QObject(parent), feed_(new QTimer(this)), rest_(new QTimer(this)) {
    feed_->setInterval(kFeedMs);
    feed_->setTimerType(Qt::PreciseTimer);
    connect(feed_, &QTimer::timeout, this, &CuePlayer::Feed);
    rest_->setSingleShot(true);
    rest_->setInterval(kRestAfterMs);
    // An idle output costs wake-ups; it sleeps until the next cue.
    connect(rest_, &QTimer::timeout, this, [this] {
        if (sink_)
            sink_->suspend();
    });
}

CuePlayer::~CuePlayer() {
    if (sink_)
        sink_->stop();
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
    stream_.Start(clip);
    if (!clip || !OpenOutput()) {
        emit beepRequested();
        return;
    }
    rest_->stop();
    if (sink_->state() == QAudio::SuspendedState)
        sink_->resume();
    Feed();
    feed_->start();
}

bool CuePlayer::OpenOutput() {
    if (output_ && sink_->error() != QAudio::OpenError && sink_->error() != QAudio::FatalError)
        return true;
    output_ = nullptr;
    sink_.reset();
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(kRate);
    format.setChannelCount(2);
    format.setSampleFormat(QAudioFormat::Int16);
    sink_ = std::make_unique<QAudioSink>(device, format);
    sink_->setBufferSize(kBufferBytes);
    output_ = sink_->start();
    return output_ != nullptr && sink_->error() == QAudio::NoError;
}

void CuePlayer::Feed() {
    if (!stream_.Playing()) {
        feed_->stop();
        rest_->start();
        return;
    }
    const auto room = static_cast<std::size_t>(sink_->bytesFree() / kFrameBytes * 2);
    const std::span<const std::int16_t> part = stream_.Take(room);
    output_->write(reinterpret_cast<const char*>(part.data()),
                   static_cast<qint64>(part.size_bytes()));
}
