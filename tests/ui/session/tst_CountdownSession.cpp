// The count-down session: each command in each phase, and each change told once to every client.

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "PhaseLetter.h"
#include "UiTest.h"
#include "desktop/SecondTimer.h"
#include "session/CountdownSession.h"

namespace {

// A wall clock that stands still: the end line is not looked at here.
tarvik::WallClock StillClock() {
    return {[] { return std::int64_t{0}; }, [](std::int64_t) { return 0; }};
}

// The session in the phase that the tables spell as a letter (CountdownHost.h), for 120 s.
void Reach(CountdownSession& session, DrivenClock& clock, char phase) {
    tarvik::Settings rules = tarvik::DesignSettings();
    rules.EnableSound = false;
    rules.Tarvik = phase == 'E' || phase == 'V' ? 1 : 120;
    rules.Overtime = phase == 'V';
    session.Apply(rules);
    const auto tick = [&] {
        clock.now += std::chrono::seconds(1);
        session.Tick();
    };
    switch (phase) {
    case 'F':
        return;
    case 'R':
        session.Start();
        return tick();
    case 'P':
        session.Start();
        tick();
        return session.Pause();
    case 'E':
        session.Start();
        tick();
        return tick();
    case 'V':
        session.Start();
        for (int i = 0; i < 3; ++i)
            tick();
        return;
    }
}

} // namespace

class TestCountdownSession : public QObject {
    Q_OBJECT

private slots:
    void eachCommandInEachPhase_data() {
        QTest::addColumn<char>("phase");
        QTest::addColumn<QString>("command");
        QTest::addColumn<char>("after");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("told"); // changes told to each client
        const struct {
            char phase;
            const char* command;
            char after;
            const char* shown;
            int told;
        } rows[] = {
            {'F', "Start", 'R', "00:02:00", 1},       {'F', "Pause", 'F', "00:02:00", 0},
            {'F', "Toggle", 'R', "00:02:00", 1},      {'F', "Reset", 'F', "00:02:00", 0},
            {'F', "MinuteMore", 'F', "00:02:00", 0},  {'F', "MinuteLess", 'F', "00:02:00", 0},
            {'R', "Start", 'R', "00:01:59", 0},       {'R', "Pause", 'P', "00:01:59", 1},
            {'R', "Toggle", 'P', "00:01:59", 1},      {'R', "Reset", 'F', "00:02:00", 1},
            {'R', "MinuteMore", 'R', "00:02:59", 1},  {'R', "MinuteLess", 'R', "00:00:59", 1},
            {'P', "Start", 'R', "00:01:59", 1},       {'P', "Pause", 'P', "00:01:59", 0},
            {'P', "Toggle", 'R', "00:01:59", 1},      {'P', "Reset", 'F', "00:02:00", 1},
            {'P', "MinuteMore", 'P', "00:02:59", 1},  {'P', "MinuteLess", 'P', "00:00:59", 1},
            {'E', "Start", 'R', "时间到了", 1},       {'E', "Pause", 'E', "时间到了", 0},
            {'E', "Toggle", 'R', "时间到了", 1},      {'E', "Reset", 'F', "00:00:01", 1},
            {'E', "MinuteMore", 'E', "时间到了", 0},  {'E', "MinuteLess", 'E', "时间到了", 0},
            {'V', "Start", 'V', "-00:00:01", 0},      {'V', "Pause", 'E', "-00:00:01", 1},
            {'V', "Toggle", 'E', "-00:00:01", 1},     {'V', "Reset", 'F', "00:00:01", 1},
            {'V', "MinuteMore", 'V', "-00:01:01", 1}, {'V', "MinuteLess", 'V', "时间到了", 1},
        };
        for (const auto& r : rows)
            QTest::addRow("%c %s", r.phase, r.command)
                << r.phase << QString::fromLatin1(r.command) << r.after
                << QString::fromUtf8(r.shown) << r.told;
    }

    void eachCommandInEachPhase() {
        QFETCH(char, phase);
        QFETCH(QString, command);
        QWidget window;
        DrivenClock clock;
        CountdownSession session(&window, clock.Read(), StillClock());
        Reach(session, clock, phase);
        QCOMPARE(PhaseLetter(session.Now().phase), phase);
        // Two clients, as the window and the audience's view are.
        QSignalSpy first(&session, &CountdownSession::changed);
        QSignalSpy second(&session, &CountdownSession::changed);
        const std::map<QString, void (CountdownSession::*)()> commands = {
            {"Start", &CountdownSession::Start},
            {"Pause", &CountdownSession::Pause},
            {"Toggle", &CountdownSession::Toggle},
            {"Reset", &CountdownSession::Reset},
            {"MinuteMore", &CountdownSession::MinuteMore},
            {"MinuteLess", &CountdownSession::MinuteLess}};
        (session.*commands.at(command))();
        QTEST(PhaseLetter(session.Now().phase), "after");
        QTEST(QString::fromStdString(session.Face().digits), "shown");
        QTEST(static_cast<int>(first.size()), "told");
        QTEST(static_cast<int>(second.size()), "told");
        if (!first.isEmpty()) // what is told is where it stands
            QCOMPARE(first.last().at(1).value<tarvik::RoomFace>(), session.Face());
    }

    // A client may give a command while it is told of a change (a remote's page, say): the
    // command's change is followed whole, and nothing older is told after it.
    void aCommandGivenWhileItIsToldIsFollowedWhole_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("a pause as the start is told") << "pause";
        QTest::newRow("a reset as the end is told, with the flash") << "reset";
    }

    void aCommandGivenWhileItIsToldIsFollowedWhole() {
        QFETCH(QString, command);
        QWidget window;
        DrivenClock clock;
        CountdownSession session(&window, clock.Read(), StillClock());
        tarvik::Settings rules = tarvik::DesignSettings();
        rules.EnableSound = false;
        rules.Tarvik = 1;
        rules.Flash = true;
        session.Apply(rules);
        bool given = false;
        connect(&session, &CountdownSession::changed, &session,
                [&](const tarvik::Snapshot& now, const tarvik::RoomFace&) {
                    if (given)
                        return;
                    if (command == "pause" && now.phase == tarvik::Phase::Running) {
                        given = true;
                        session.Pause();
                    } else if (command == "reset" && now.timeUp) {
                        given = true;
                        session.Reset();
                    }
                });
        session.Start();
        for (int i = 0; i < 2 && !given; ++i) {
            clock.now += std::chrono::seconds(1);
            session.Tick();
        }
        QVERIFY(given);
        QCOMPARE(PhaseLetter(session.Now().phase), 'F');
        QVERIFY(!session.Timer()->isActive());
        QCOMPARE(QString::fromStdString(session.Face().digits), QStringLiteral("00:00:01"));
        QVERIFY(!session.Face().flashLit);
        // What the clients were told last is where it stands.
        QCOMPARE(session.Face(), tarvik::FaceOf(session.Now(), session.Rules(), "", false));
    }
};

QTEST_MAIN(TestCountdownSession)
#include "tst_CountdownSession.moc"
