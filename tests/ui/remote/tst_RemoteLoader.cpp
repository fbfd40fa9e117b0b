// The remote's view of the session: the end on the wall clock, on the start's grid of seconds
// whatever moment a change comes at, and stable between ticks; the commands as the window's.

#include <QTest>
#include <QWidget>

#include "UiTest.h"
#include "remote/RemoteLoader.h"
#include "session/CountdownSession.h"

namespace {

constexpr std::int64_t kWallAtBoot = 1'800'000'000'000; // the wall clock when the boot clock is 0

} // namespace

class TestRemoteLoader : public QObject {
    Q_OBJECT

private slots:
    void endsAtIsOnTheStartsGrid_data() {
        // Steps: "s" Start at the clock's time, "t" a tick, "p" Pause, "+" a minute more,
        // "w" the clock moved 400 ms with nothing else; each "@MS" sets the boot clock first.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<qint64>("endsAtFromWall0"); // -1: null
        QTest::addColumn<qint64>("remaining");
        QTest::newRow("started") << "@0 s" << qint64(120'000) << qint64(120);
        QTest::newRow("started_late_in_a_second") << "@700 s" << qint64(120'700) << qint64(120);
        QTest::newRow("a_tick_on_time") << "@0 s @1000 t" << qint64(120'000) << qint64(119);
        QTest::newRow("a_tick_40_ms_early") << "@0 s @960 t" << qint64(120'000) << qint64(119);
        QTest::newRow("a_tick_30_ms_late") << "@0 s @1030 t" << qint64(120'000) << qint64(119);
        QTest::newRow("between_ticks") << "@0 s @1000 t @1400 w" << qint64(120'000) << qint64(119);
        QTest::newRow("a_minute_key_between_ticks")
            << "@0 s @1000 t @1600 +" << qint64(180'000) << qint64(179);
        QTest::newRow("paused") << "@0 s @1000 t @1500 p" << qint64(-1) << qint64(119);
        QTest::newRow("started_again_after_a_pause")
            << "@0 s @1000 t @1500 p @5300 s" << qint64(124'300) << qint64(119);
        QTest::newRow("after_a_stall_of_three_seconds")
            << "@0 s @1000 t @4010 t" << qint64(120'000) << qint64(116);
    }
    void endsAtIsOnTheStartsGrid() {
        QFETCH(QString, steps);
        QFETCH(qint64, endsAtFromWall0);
        QFETCH(qint64, remaining);
        QWidget window;
        DrivenClock clock;
        const tarvik::WallClock wall{[&] { return kWallAtBoot + clock.now.count(); },
                                     [](std::int64_t) { return 0; }};
        auto* session = new CountdownSession(&window, clock.Read(), wall);
        tarvik::Settings rules = tarvik::DesignSettings();
        rules.EnableSound = false;
        rules.Tarvik = 120;
        session->Apply(rules);
        RemoteLoader loader(session, clock.Read(), wall, {}, nullptr, {});
        for (const QString& step : steps.split(QLatin1Char(' '))) {
            if (step.startsWith(QLatin1Char('@')))
                clock.now = std::chrono::milliseconds(step.mid(1).toLongLong());
            else if (step == QLatin1String("s"))
                session->Start();
            else if (step == QLatin1String("t"))
                session->Tick();
            else if (step == QLatin1String("p"))
                session->Pause();
            else if (step == QLatin1String("+"))
                session->MinuteMore();
        }
        const tarvik::RemoteState state = loader.State();
        QCOMPARE(state.remaining, remaining);
        QCOMPARE(state.nowMs, kWallAtBoot + clock.now.count());
        if (endsAtFromWall0 < 0)
            QVERIFY(!state.endsAtMs);
        else
            QCOMPARE(state.endsAtMs.value_or(0) - kWallAtBoot, endsAtFromWall0);
    }

    void theCommandsAreTheWindows_data() {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("phase");
        QTest::addColumn<qint64>("remaining");
        QTest::addColumn<qint64>("duration");
        using C = tarvik::RemoteCommand;
        QTest::newRow("start") << int(C::Start) << "running" << qint64(120) << qint64(120);
        QTest::newRow("toggle") << int(C::Toggle) << "running" << qint64(120) << qint64(120);
        QTest::newRow("pause_while_full") << int(C::Pause) << "full" << qint64(120) << qint64(120);
        QTest::newRow("reset") << int(C::Reset) << "full" << qint64(120) << qint64(120);
        QTest::newRow("plus_while_full") << int(C::Plus) << "full" << qint64(120) << qint64(120);
        QTest::newRow("duration") << int(C::Duration) << "full" << qint64(300) << qint64(300);
    }
    void theCommandsAreTheWindows() {
        QFETCH(int, command);
        QFETCH(QString, phase);
        QFETCH(qint64, remaining);
        QFETCH(qint64, duration);
        QWidget window;
        DrivenClock clock;
        const tarvik::WallClock wall{[] { return kWallAtBoot; }, [](std::int64_t) { return 0; }};
        auto* session = new CountdownSession(&window, clock.Read(), wall);
        tarvik::Settings rules = tarvik::DesignSettings();
        rules.EnableSound = false;
        rules.Tarvik = 120;
        session->Apply(rules);
        std::uint32_t asked = 0;
        RemoteLoader::Window host;
        host.newDuration = [&](std::uint32_t seconds) {
            asked = seconds;
            rules.Tarvik = seconds;
            session->Apply(rules);
            return QString();
        };
        RemoteLoader loader(session, clock.Read(), wall, host, nullptr, {});
        QVERIFY(loader.Command(static_cast<tarvik::RemoteCommand>(command), 300));
        const tarvik::RemoteState state = loader.State();
        QCOMPARE(QString::fromStdString(state.phase), phase);
        QCOMPARE(state.remaining, remaining);
        QCOMPARE(state.duration, duration);
        QCOMPARE(asked, command == int(tarvik::RemoteCommand::Duration) ? 300u : 0u);
        QVERIFY(!state.examUnderWay);
    }

    // With the exam board: its rows on the wall clock's whole seconds, and reset and a new
    // duration refused while it is under way (done at the laptop, which asks first).
    void anExamIsToldByItsRows() {
        QWidget window;
        DrivenClock clock;
        std::int64_t wallNow = kWallAtBoot + 300; // 开始 starts it at the next second
        const tarvik::WallClock wall{[&] { return wallNow; }, [](std::int64_t) { return 0; }};
        auto* session = new CountdownSession(&window, clock.Read(), wall);
        tarvik::Settings rules = tarvik::DesignSettings();
        rules.EnableSound = false;
        rules.Tarvik = 120;
        rules.Exam = true;
        rules.Extra = "50";
        session->Apply(rules);
        RemoteLoader::Window host;
        bool asked = false;
        host.newDuration = [&](std::uint32_t) {
            asked = true;
            return QString();
        };
        RemoteLoader loader(session, clock.Read(), wall, host, nullptr, {});
        QVERIFY(loader.State().exam);
        QVERIFY(!loader.State().examUnderWay);
        QVERIFY(loader.Command(tarvik::RemoteCommand::Start, 0));
        wallNow = kWallAtBoot + 1000 + 4010; // four seconds into the exam
        session->Tick();
        const tarvik::RemoteState state = loader.State();
        QVERIFY(state.examUnderWay);
        QCOMPARE(QString::fromStdString(state.phase), QStringLiteral("running"));
        QCOMPARE(state.remaining, 116);
        QCOMPARE(state.endsAtMs.value_or(0), kWallAtBoot + 121'000);
        QCOMPARE(state.rows.size(), std::size_t{2});
        QCOMPARE(state.rows[1].name, std::string("延时50%"));
        QCOMPARE(state.rows[1].endsAtMs, kWallAtBoot + 181'000);
        QCOMPARE(state.rows[1].remaining, 176);
        QVERIFY(!loader.Command(tarvik::RemoteCommand::Reset, 0));
        QVERIFY(!loader.Command(tarvik::RemoteCommand::Duration, 300));
        QVERIFY(!asked);
        QVERIFY(loader.State().examUnderWay);
    }

    void offLoadsNothingAndAMissingModuleIsSaidOnce() {
        QWidget window;
        DrivenClock clock;
        const tarvik::WallClock wall{[] { return kWallAtBoot; }, [](std::int64_t) { return 0; }};
        auto* session = new CountdownSession(&window, clock.Read(), wall);
        RemoteLoader loader(session, clock.Read(), wall, {}, nullptr,
                            {QStringLiteral("/nonexistent/tarvik-remote.so")});
        QStringList said;
        connect(&loader, &RemoteLoader::failed, this, [&](const QString& text) { said << text; });
        tarvik::Settings settings = tarvik::DesignSettings();
        loader.Allow();
        loader.Apply(settings);
        QVERIFY(!loader.Service());
        QVERIFY(said.isEmpty());
        settings.Remote = true;
        loader.Apply(settings);
        loader.Apply(settings);
        QVERIFY(!loader.Service());
        QCOMPARE(said.size(), 1);
        QVERIFY(said[0].contains(QStringLiteral("/nonexistent/tarvik-remote.so")));
    }
};

QTEST_MAIN(TestRemoteLoader)
#include "tst_RemoteLoader.moc"
