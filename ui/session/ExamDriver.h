// The exam board's side of the session: the running exam looked at on each second of the
// system's clock, its cues, its progress kept in exam-progress.ini and its record appended to
// exam-record.csv.
#pragma once

#include <QObject>
#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

#include "Exam.h"
#include "ExamPlan.h"
#include "WallClock.h"

class QTimer;
class SoundCues;

class ExamDriver : public QObject {
    Q_OBJECT
public:
    /// For `parent`'s session, on `wall`, its cues played through `sounds`.
    ExamDriver(QObject* parent, tarvik::WallClock wall, SoundCues* sounds);

    /// Keeps the progress and the record beside `configFile` from now on.
    void UseFiles(const std::filesystem::path& configFile);
    /// Reads back the progress that UseFiles' folder holds, before the first Run: an exam that
    /// has rows left goes on ("已恢复", and a line in the record); a finished or reset one is
    /// not begun again from its set start. An unreadable file is set aside beside it, never
    /// written over, and told (fileFailed). Returns what the reading came to.
    tarvik::ReadProgress ReadBack(const tarvik::ExamPlan& plan);
    /// Runs the exam of `plan`, looking at it on every second, with its cues when `sound`: the
    /// one read back, or a new one; a plan changed while it runs goes on with the same progress.
    void Run(const tarvik::ExamPlan& plan, bool sound);
    /// Stops looking (the board is turned off); the progress stays as it was last kept.
    void Halt();
    bool Running() const { return exam_.has_value(); }

    // The commands, as the window's buttons and keys give them; each returns whether the exam
    // took it, and is kept in the progress at once.
    bool Start();
    bool Pause();
    bool Resume();
    bool MoveMinute(bool more);
    /// Forgets the exam: a new one starts with 开始 or at the next set start.
    void Reset();

    /// The board last looked at.
    const tarvik::ExamBoard& Board() const { return board_; }
    const tarvik::ExamPlan& Plan() const { return exam_->Plan(); }

    /// Looks at the exam now: the board, and the events due since the last look, with their
    /// cues, their record and the progress kept.
    void Look();

signals:
    /// The board changed or events fell due: sent after each look that found either.
    void looked(const tarvik::ExamBoard& board, const std::vector<tarvik::ExamEvent>& events);
    /// The progress could not be read back, or it or the record could not be written: what to
    /// tell the user. A failed write is told once, until that file is written again.
    void fileFailed(const QString& text);

private:
    /// The next look, just after the system clock's next second begins.
    void Schedule();
    /// Opens the sound output when a cue is due at the next second, so that it sounds on time.
    void PrepareNextCue();
    /// Keeps the progress in its file.
    void Keep();
    /// Appends the record's lines of `events`.
    void Record(const std::vector<tarvik::ExamEvent>& events);
    /// After a command: kept, and the board looked at again.
    bool Took(bool taken);

    tarvik::WallClock wall_;
    SoundCues* sounds_;
    QTimer* timer_;
    std::optional<tarvik::Exam> exam_;
    std::optional<tarvik::ExamProgress> readBack_; // until Run takes it
    std::optional<tarvik::ExamEvent> recovered_;   // for the first look's record
    tarvik::ExamBoard board_;
    std::filesystem::path progressFile_, recordFile_;
    bool sound_ = false;
    bool progressFailed_ = false, recordFailed_ = false;
};
