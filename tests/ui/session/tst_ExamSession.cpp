// The session's exam board: the exam driven by the commands and looked at on the system's clock,
// the cues and the view's switch at their seconds, what it keeps in its files, and a start again
// that resumes it.

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

#include "ExamProgress.h"
#include "ExamRecord.h"
#include "UiTest.h"
#include "desktop/SoundCues.h"
#include "session/CountdownSession.h"

namespace {

// 2027-01-03 09:00:00 UTC, a whole second; the zone is UTC.
constexpr std::int64_t kNine = 1798966800;

struct Wall {
    std::int64_t ms = 0;
    tarvik::WallClock Clock() {
        return {[this] { return ms; }, [](std::int64_t) { return 0; }};
    }
};

// 20 s of writing after 5 s of reading, a row of 50 % more (30 s), a warning 10 s before each
// end, and the view switched at the end.
tarvik::Settings ExamRules() {
    tarvik::Settings rules = tarvik::DesignSettings();
    rules.Tarvik = 20;
    rules.Exam = true;
    rules.Reading = 5;
    rules.Extra = "50";
    rules.Announce = "10";
    rules.QuitFull = true;
    rules.Subject = "数学";
    return rules;
}

// A session in a window of its own, keeping its files in `folder`.
struct Room {
    Room(Wall& clock, const TempFolder& folder, tarvik::Settings rules = ExamRules())
        : session(new CountdownSession(&window, boot.Read(), clock.Clock())), wall(clock) {
        session->UseExamFiles(folder / "config.ini");
        session->Apply(rules);
    }
    // The wall clock at `second` and a little into it, and a look there.
    void At(std::int64_t second) {
        wall.ms = second * 1000 + 10;
        session->Tick();
    }
    const tarvik::ExamBoard& Board() const { return *session->Face().board; }

    QWidget window;
    DrivenClock boot;
    CountdownSession* session;
    Wall& wall;
};

QString Record(const TempFolder& folder) {
    return QString::fromStdString(Slurp(tarvik::RecordPath(folder / "config.ini")));
}

} // namespace

class TestExamSession : public QObject {
    Q_OBJECT

private slots:
    void anExamRunsOnTheSystemClock() {
        TempFolder folder;
        Wall wall{kNine * 1000 + 400};
        Room room(wall, folder);
        QSignalSpy cues(room.session->Sounds(), &SoundCues::requested);
        QSignalSpy switched(room.session, &CountdownSession::endSwitch);
        QCOMPARE(room.Board().state, tarvik::ExamState::Ready);
        QCOMPARE(room.session->Now().phase, tarvik::Phase::Full);

        // 开始 at 09:00:00.4 starts it at 09:00:01, the board's next second.
        room.session->Toggle();
        room.session->Tick();
        QCOMPARE(room.Board().state, tarvik::ExamState::Waiting);
        QCOMPARE(room.Board().stateSeconds, 1);
        const std::int64_t start = kNine + 1;
        QStringList heard;
        for (std::int64_t t = 0; t <= 36; ++t) {
            room.At(start + t);
            for (const QList<QVariant>& cue : cues)
                heard << QStringLiteral("%1:%2").arg(t).arg(cue.at(0).toString());
            cues.clear();
            const tarvik::ExamBoard& board = room.Board();
            for (const tarvik::ExamRowLine& row : board.rows)
                QCOMPARE(row.ended ? 0 : row.end - board.now, row.left); // they always agree
            if (t == 3) { // reading: the window counts the standard row's time, running
                QCOMPARE(board.state, tarvik::ExamState::Reading);
                QCOMPARE(room.session->Now().remaining, 22u);
                QCOMPARE(room.session->Now().phase, tarvik::Phase::Running);
            }
            if (t == 27) { // the standard row over, the other still writing: the board stays
                QVERIFY(board.rows[0].ended);
                QCOMPARE(board.rows[1].left, 8);
                QCOMPARE(room.session->Now().Text(), std::string("时间到了"));
                QCOMPARE(switched.count(), 0);
                QVERIFY(room.session->ExamUnderWay());
            }
        }
        // The start cue as writing begins, a warning each row, the end cue at each end (the
        // standard row's end and the other's warning fall on one second: both).
        QCOMPARE(heard, QStringList({"5:ready", "15:warn", "25:warn", "25:end", "35:end"}));
        QCOMPARE(switched.count(), 1); // at the last row's end only
        QCOMPARE(room.Board().state, tarvik::ExamState::Ended);
        QVERIFY(!room.session->ExamUnderWay());
        const QString record = Record(folder);
        QVERIFY(Slurp(tarvik::RecordPath(folder / "config.ini")).starts_with(tarvik::kRecordHead));
        for (const char* line :
             {"2027-01-03,09:00:01,开考,,数学,", "2027-01-03,09:00:06,开始作答,,数学,",
              "2027-01-03,09:00:16,距离考试结束还有 10 秒,标准,数学,",
              "2027-01-03,09:00:26,结束,标准,数学,", "2027-01-03,09:00:36,考试结束,,数学,"})
            QVERIFY2(record.contains(QString::fromUtf8(line)), line);
    }

    void aStartAgainResumesWhatWasUnderWay_data() {
        QTest::addColumn<QString>("before"); // a command given before the process went away
        QTest::addColumn<int>("gone");       // seconds after the start that it went away
        QTest::addColumn<bool>("resumed");   // at a start again two seconds later
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("left"); // the standard row's
        const auto row = [](const char* name, const char* before, int gone, bool resumed,
                            tarvik::ExamState state, int left) {
            QTest::newRow(name) << before << gone << resumed << int(state) << left;
        };
        row("reading", "", 1, true, tarvik::ExamState::Reading, 22);
        row("writing", "", 8, true, tarvik::ExamState::Writing, 15);
        row("paused", "pause", 3, true, tarvik::ExamState::Paused, 24);
        row("a minute more", "more", 12, true, tarvik::ExamState::Writing, 71);
        row("reset", "reset", 3, false, tarvik::ExamState::Ready, 25);
        row("over", "", 40, false, tarvik::ExamState::Ready, 25);
        // Started by its set start of 09:00 and reset: that start does not begin it again.
        row("reset, set start", "reset at", 3, false, tarvik::ExamState::Waiting, 25);
    }
    void aStartAgainResumesWhatWasUnderWay() {
        QFETCH(QString, before);
        QFETCH(int, gone);
        QFETCH(bool, resumed);
        QFETCH(int, state);
        QFETCH(int, left);
        TempFolder folder;
        Wall wall{kNine * 1000};
        const std::int64_t start = kNine + 1;
        tarvik::Settings rules = ExamRules();
        if (before.endsWith(QStringLiteral(" at")))
            rules.StartAt = "09:00";
        {
            Room first(wall, folder, rules);
            first.session->Start();
            first.At(start);
            if (before == "pause")
                first.session->Pause(); // at the next second, with 24 s left
            if (before == "more") {
                first.At(start + 10);
                first.session->MinuteMore(); // at start + 11
            }
            if (before.startsWith(QStringLiteral("reset")))
                first.session->Reset();
            first.At(start + gone);
        } // gone without a word, as after a kill: only what each event kept is left
        wall.ms = (start + gone + 2) * 1000 + 10;
        Room second(wall, folder, rules);
        const tarvik::ExamBoard& board = second.Board();
        QCOMPARE(board.recovered, resumed);
        QCOMPARE(int(board.state), state);
        QCOMPARE(board.rows[0].left, left);
        QCOMPARE(Record(folder).contains(QStringLiteral(",已恢复,")), resumed);
        QCOMPARE(second.session->ExamUnderWay(), resumed);
    }

    void anUnreadableProgressIsToldAndSetAside() {
        TempFolder folder;
        const std::string bytes = "[progress]\nStart=yesterday\n";
        folder.Write("exam-progress.ini", bytes);
        Wall wall{kNine * 1000};
        QWidget window;
        DrivenClock boot;
        auto* session = new CountdownSession(&window, boot.Read(), wall.Clock());
        session->UseExamFiles(folder / "config.ini");
        QSignalSpy told(session, &CountdownSession::examTrouble);
        session->Apply(ExamRules());
        QCOMPARE(told.count(), 1);
        QVERIFY(told.at(0).at(0).toString().contains(QStringLiteral("exam-progress.ini")));
        const auto aside = folder / ("exam-progress-unreadable-" + std::to_string(kNine) + ".ini");
        QCOMPARE(Slurp(aside), bytes);
        QVERIFY(told.at(0).at(0).toString().contains(
            QString::fromStdString(aside.filename().string())));
        QCOMPARE(session->Face().board->state, tarvik::ExamState::Ready);
        // The next event keeps a new progress, never over the one set aside.
        session->Start();
        wall.ms += 1000;
        session->Tick();
        QCOMPARE(Slurp(aside), bytes);
        QVERIFY(tarvik::LoadProgress(folder / "exam-progress.ini").progress.start);
    }
};

QTEST_MAIN(TestExamSession)
#include "tst_ExamSession.moc"
