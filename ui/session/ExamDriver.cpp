#include "ExamDriver.h"

#include <QTimer>

#include <string>
#include <system_error>

#include "ExamRecord.h"
#include "TarvikApplication.h"
#include "desktop/SoundCues.h"
#include "ini/IniFile.h"

namespace {

QString PathText(const std::filesystem::path& path) {
    return QString::fromStdU32String(path.u32string());
}

// The name an unreadable progress file is kept under: beside it, named by the second it was
// found, so that no earlier one is written over.
std::filesystem::path AsideName(const std::filesystem::path& file, std::int64_t nowMs) {
    return file.parent_path() /
           ("exam-progress-unreadable-" + std::to_string(nowMs / 1000) + ".ini");
}

} // namespace

ExamDriver::ExamDriver(QObject* parent, tarvik::WallClock wall, SoundCues* sounds)
    : QObject(parent), wall_(std::move(wall)), sounds_(sounds), timer_(new QTimer(this)) {
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] {
        TarvikApplication::Guard([this] { Look(); });
        Schedule();
    });
}

void ExamDriver::UseFiles(const std::filesystem::path& configFile) {
    progressFile_ = tarvik::ProgressPath(configFile);
    recordFile_ = tarvik::RecordPath(configFile);
}

tarvik::ReadProgress ExamDriver::ReadBack(const tarvik::ExamPlan& plan) {
    if (progressFile_.empty())
        return {};
    tarvik::ReadProgress read = tarvik::LoadProgress(progressFile_);
    const std::int64_t now = wall_.Now();
    if (read.read == tarvik::ProgressRead::Unreadable) {
        std::error_code failed;
        std::filesystem::path aside = AsideName(progressFile_, now);
        std::filesystem::rename(progressFile_, aside, failed);
        if (failed)
            aside.clear();
        emit fileFailed(
            QString::fromStdString(tarvik::UnreadableProgressText(read, progressFile_, aside)));
        if (failed) // kept where it is, and nothing of this run written over it
            progressFile_.clear();
        return read;
    }
    if (read.read != tarvik::ProgressRead::Read)
        return read;
    const tarvik::Exam probe(plan, wall_.OffsetAt, read.progress);
    if (probe.Resumable(now)) {
        readBack_ = read.progress;
        recovered_.emplace(); // its second is the first look's
        return read;
    }
    // Finished or reset: its set start begins nothing again, a later one does.
    const tarvik::ExamProgress& old = read.progress;
    readBack_ = tarvik::ExamProgress{
        std::nullopt, {}, old.seen, std::max(old.armedAfter, old.start.value_or(0))};
    return read;
}

void ExamDriver::Run(const tarvik::ExamPlan& plan, bool sound) {
    sound_ = sound;
    tarvik::ExamProgress progress =
        exam_ ? exam_->Progress() : readBack_.value_or(tarvik::ExamProgress{});
    exam_.emplace(plan, wall_.OffsetAt, std::move(progress));
    readBack_.reset();
    if (recovered_)
        recovered_ = exam_->Recover(wall_.Now());
    Look();
    Schedule();
}

void ExamDriver::Halt() {
    timer_->stop();
    if (exam_)
        readBack_ = exam_->Progress();
    exam_.reset();
}

bool ExamDriver::Start() {
    return Took(exam_->Start(wall_.Now()));
}

bool ExamDriver::Pause() {
    return Took(exam_->Pause(wall_.Now()));
}

bool ExamDriver::Resume() {
    return Took(exam_->Resume(wall_.Now()));
}

bool ExamDriver::MoveMinute(bool more) {
    return Took(exam_->MoveMinute(wall_.Now(), more));
}

void ExamDriver::Reset() {
    exam_->Reset(wall_.Now());
    Keep();
    Look();
}

bool ExamDriver::Took(bool taken) {
    // It acts at the next second, which the next look shows.
    if (taken)
        Keep();
    return taken;
}

void ExamDriver::Look() {
    tarvik::ExamLook look = exam_->LookAt(wall_.Now());
    if (sound_) {
        for (std::string_view cue : tarvik::CuesOf(look.events, look.board.now))
            sounds_->Play(cue);
        PrepareNextCue();
    }
    std::vector<tarvik::ExamEvent> events = std::move(look.events);
    if (recovered_) {
        events.push_back(*recovered_);
        recovered_.reset();
    }
    if (!events.empty()) {
        // The record first: after a crash between the two, a line told twice, never one lost.
        Record(events);
        Keep();
    }
    if (look.board == board_ && events.empty())
        return;
    board_ = std::move(look.board);
    emit looked(board_, events);
}

void ExamDriver::PrepareNextCue() {
    // A look at a copy a second on: the events are known ahead, as the engine knows its cues.
    tarvik::Exam ahead = *exam_;
    const tarvik::ExamLook next = ahead.LookAt(wall_.Now() + 1000);
    if (!tarvik::CuesOf(next.events, next.board.now).empty())
        sounds_->Prepare();
}

void ExamDriver::Schedule() {
    if (!exam_)
        return;
    // Just after the second begins, whatever the timer's own rounding.
    constexpr std::int64_t kAfter = 10;
    const std::int64_t now = wall_.Now();
    const std::int64_t intoSecond = ((now % 1000) + 1000) % 1000;
    timer_->start(static_cast<int>(1000 - intoSecond + kAfter));
}

void ExamDriver::Keep() {
    if (progressFile_.empty())
        return;
    std::error_code none; // an installed copy's folder is made by its first save
    std::filesystem::create_directories(progressFile_.parent_path(), none);
    try {
        tarvik::SaveProgress(progressFile_, exam_->Progress());
        progressFailed_ = false;
    } catch (const tarvik::IniFileError& error) {
        if (!progressFailed_)
            emit fileFailed(QStringLiteral("无法保存考试进度：%1\n%2")
                                .arg(PathText(progressFile_), QString::fromUtf8(error.what())));
        progressFailed_ = true;
    }
}

void ExamDriver::Record(const std::vector<tarvik::ExamEvent>& events) {
    if (recordFile_.empty())
        return;
    std::string lines;
    for (const tarvik::ExamEvent& event : events)
        lines += tarvik::RecordLine(event, exam_->Plan(), wall_.OffsetAt(event.at * 1000));
    if (tarvik::AppendRecord(recordFile_, lines)) {
        recordFailed_ = false;
        return;
    }
    if (!recordFailed_)
        emit fileFailed(QStringLiteral("无法写入考试记录：%1").arg(PathText(recordFile_)));
    recordFailed_ = true;
}
