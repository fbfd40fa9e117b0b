// The cue player's clips and its fallback, on Qt's offscreen platform, with no sound server.

#include <QSignalSpy>
#include <QTest>

#include "CuePlayer.h"

class TestCuePlayer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // No sound server answers here, whatever the machine runs.
        qputenv("PULSE_SERVER", "unix:/nonexistent/tarvik-no-server");
    }

    void clipsAreDecodedFromTheExecutablesResources_data() {
        QTest::addColumn<QString>("cue");
        QTest::addColumn<qsizetype>("frames"); // at the output's 44100 Hz
        QTest::newRow("ready") << "ready" << qsizetype(99072);
        QTest::newRow("sec") << "sec" << qsizetype(19800);
        QTest::newRow("end") << "end" << qsizetype(105000);
        QTest::newRow("warn") << "warn" << qsizetype(39690);
        QTest::newRow("urgent") << "urgent" << qsizetype(39690);
        QTest::newRow("any case") << "ReAdY" << qsizetype(99072);
    }

    void clipsAreDecodedFromTheExecutablesResources() {
        QFETCH(QString, cue);
        QFETCH(qsizetype, frames);
        CuePlayer player;
        const std::vector<std::int16_t>* clip = player.Clip(cue);
        QVERIFY(clip);
        QCOMPARE(static_cast<qsizetype>(clip->size()), frames * 2);
        QCOMPARE(player.Clip(cue), clip); // decoded once, then kept
    }

    void aCueWithoutAClipBeepsAndStopsTheOnePlaying() {
        CuePlayer player;
        QSignalSpy beeps(&player, &CuePlayer::beepRequested);
        player.Play(QStringLiteral("nosuch"));
        QCOMPARE(beeps.count(), 1);
        QVERIFY(!player.Stream().Playing());
    }

    void aCueWithoutASoundOutputBeepsAndLeavesNothingPlaying() {
        // A stream left "playing" would keep Prepare from opening the output before the last
        // seconds.
        CuePlayer player;
        QSignalSpy beeps(&player, &CuePlayer::beepRequested);
        player.Play(QStringLiteral("ready"));
        QCOMPARE(beeps.count(), 1);
        QVERIFY(!player.Stream().Playing());
    }
};

QTEST_MAIN(TestCuePlayer)
#include "tst_CuePlayer.moc"
