// The window's side of the cues without a sound module that loads: the system's beep for every
// cue, and one line on standard error that names where the module was looked for.

#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <unistd.h>

#include "UiTest.h"
#include "desktop/SoundCues.h"

namespace {

// Standard error into a file while it lives.
class StderrCapture {
public:
    explicit StderrCapture(const std::filesystem::path& file) : saved_(dup(STDERR_FILENO)) {
        std::fflush(stderr);
#ifdef _WIN32
        // Wide: a temporary folder under a user name outside the ANSI code page has no narrow
        // spelling.
        std::FILE* out = _wfopen(file.c_str(), L"w");
#else
        std::FILE* out = std::fopen(file.c_str(), "w");
#endif
        dup2(fileno(out), STDERR_FILENO);
        std::fclose(out);
    }
    ~StderrCapture() {
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }

private:
    int saved_;
};

} // namespace

class TestSoundCues : public QObject {
    Q_OBJECT

private slots:
    void withoutAModuleEveryCueBeepsAndItIsSaidOnce_data() {
        QTest::addColumn<QString>("module");   // what is at the first place, if anything
        QTest::addColumn<QString>("expected"); // the line on standard error, %1 and %2 the places
        QTest::newRow("missing") << QString()
                                 << "Tarvik: no sound module at %1 nor %2; the cues are the "
                                    "system's beep\n";
        QTest::newRow("not a module") << "not a module"
                                      << "Tarvik: the sound module %1 does not load (";
    }

    void withoutAModuleEveryCueBeepsAndItIsSaidOnce() {
        QFETCH(QString, module);
        QFETCH(QString, expected);
        TempFolder folder;
        const QString first = QString::fromStdString((folder / "tarvik-sound.so").string());
        const QString second = QString::fromStdString((folder / "lib/tarvik-sound.so").string());
        if (!module.isEmpty())
            folder.Write("tarvik-sound.so", module.toStdString());
        {
            StderrCapture capture(folder / "stderr");
            SoundCues cues(nullptr, {first, second});
            QSignalSpy beeps(&cues, &SoundCues::beeped);
            cues.Start();
            for (const char* cue : {"ready", "sec", "end"})
                cues.Play(cue);
            QTRY_COMPARE(beeps.count(), 3);
        }
        // Windows writes the line break of text it prints as CR LF.
        const QString said =
            Slurp(QString::fromStdString((folder / "stderr").string())).remove(QLatin1Char('\r'));
        QVERIFY2(said.startsWith(expected.arg(first, second)), qPrintable(said));
        QCOMPARE(said.count(QLatin1Char('\n')), 1);
    }
};

QTEST_MAIN(TestSoundCues)
#include "tst_SoundCues.moc"
