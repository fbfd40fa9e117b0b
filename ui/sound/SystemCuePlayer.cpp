#include "SystemCuePlayer.h"

#include <QTimer>

#include <windows.h>

#include <mmsystem.h>

#include <vector>

// A waveOut stream looping a buffer of silence for as long as it is open.
struct SystemCuePlayer::Silence {
    HWAVEOUT out = nullptr;
    WAVEHDR header{};
    std::vector<short> samples = std::vector<short>(4410); // 0.1 s at 44.1 kHz, mono

    bool Open() {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = 1;
        format.nSamplesPerSec = 44100;
        format.wBitsPerSample = 16;
        format.nBlockAlign = 2;
        format.nAvgBytesPerSec = 88200;
        if (waveOutOpen(&out, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
            out = nullptr;
            return false;
        }
        header.lpData = reinterpret_cast<LPSTR>(samples.data());
        header.dwBufferLength = static_cast<DWORD>(samples.size() * sizeof(short));
        header.dwFlags = WHDR_BEGINLOOP | WHDR_ENDLOOP;
        header.dwLoops = 0xFFFFFFFF; // longer than any count-down's last seconds
        if (waveOutPrepareHeader(out, &header, sizeof header) != MMSYSERR_NOERROR ||
            waveOutWrite(out, &header, sizeof header) != MMSYSERR_NOERROR) {
            Close();
            return false;
        }
        return true;
    }

    void Close() {
        if (!out)
            return;
        waveOutReset(out);
        waveOutUnprepareHeader(out, &header, sizeof header);
        waveOutClose(out);
        out = nullptr;
    }
};

SystemCuePlayer::SystemCuePlayer(QObject* parent) : QObject(parent), closing_(new QTimer(this)) {
    closing_->setSingleShot(true);
    closing_->setInterval(kKeepMs);
    // Coarse: on Windows a precise timer is a multimedia one, system-wide.
    closing_->setTimerType(Qt::CoarseTimer);
    connect(closing_, &QTimer::timeout, this, &SystemCuePlayer::Close);
}

SystemCuePlayer::~SystemCuePlayer() {
    Close();
}

void SystemCuePlayer::Play(const QString& name) {
    // Exactly these two flags: without SND_NODEFAULT a clip that cannot be found is the system's
    // default sound, and without SND_NOSTOP a new cue cuts off the one sounding. Resource names
    // are matched without regard to case. The result is not looked at: nothing is shown for it.
    PlaySoundW(reinterpret_cast<LPCWSTR>(name.utf16()), GetModuleHandleW(nullptr),
               SND_RESOURCE | SND_ASYNC);
    if (silence_)
        closing_->start();
}

void SystemCuePlayer::Prepare() {
    if (!silence_) {
        auto silence = std::make_unique<Silence>();
        if (!silence->Open())
            return; // no output: the cues are the system's to play, or not
        silence_ = std::move(silence);
    }
    closing_->start();
}

void SystemCuePlayer::Close() {
    closing_->stop();
    if (silence_)
        silence_->Close();
    silence_.reset();
}
