// How long one cue request holds up the UI thread: SoundCues::Play, timed many times over while
// the sound thread plays them. Prints "median_us max_us".

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "desktop/SoundCues.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    SoundCues cues(nullptr, {QStringLiteral(TARVIK_SOUND_MODULE_FILE)});
    cues.Start(); // as the window has it done after its first paint
    std::vector<double> micros;
    QTimer tick;
    // One request every 20 ms, as fast as cues could ever come, with the event loop running.
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const auto start = std::chrono::steady_clock::now();
        cues.Play("sec");
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
        if (micros.size() == 200)
            app.quit();
    });
    QTimer::singleShot(500, [&] { tick.start(20); }); // the module is loaded by then
    app.exec();
    std::sort(micros.begin(), micros.end());
    std::printf("%.1f %.1f\n", micros[micros.size() / 2], micros.back());
    return 0;
}
