// Saves that meet faults in another process: a full disk, a kill at any moment, two programs.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "ChildProcess.h"
#include "Settings.h"
#include "TempFolder.h"
#include "ini/IniFile.h"

namespace {

namespace fs = std::filesystem;

// The whole file as a save of `seconds` over `start` leaves it.
std::string SavedOver(const TempFolder& dir, const std::string& start, std::uint32_t seconds) {
    const fs::path scratch = dir / "expected.ini";
    { std::ofstream(scratch, std::ios::binary) << start; }
    tarvik::Settings s = tarvik::DesignSettings();
    s.Tarvik = seconds;
    tarvik::SaveSettings(scratch, s);
    std::string text = Slurp(scratch);
    fs::remove(scratch);
    return text;
}

// savetool's exit code for the given arguments (a save each) and environment additions.
int SaveWithTool(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
    ChildProcess tool(SAVETOOL, args, env);
    EXPECT_TRUE(tool.Started());
    return tool.Wait();
}

const std::string kHandEdited = "; mine\n[main]\nTarvik=600\nBGColor=255\n\n[window]\nx=1\n";

TEST(Faults, AFullDiskSaysSoAndLeavesTheOldFileWhole) {
#ifndef NOSPACE_LIB
    GTEST_SKIP() << "a full disk is the C library's writes made to fail through LD_PRELOAD, "
                    "which this platform does not have";
#else
    TempFolder dir;
    const fs::path file = dir.Write("config.ini", kHandEdited);
    for (const char* after : {"0", "20", "60"}) {
        const int code =
            SaveWithTool({file.string(), "30"},
                         {std::string("TARVIK_NOSPACE_AFTER=") + after, "LD_PRELOAD=" NOSPACE_LIB,
                          // a sanitizer build wants its runtime first
                          "ASAN_OPTIONS=verify_asan_link_order=0"});
        EXPECT_EQ(code, 1) << "the save must fail after " << after << " bytes";
        EXPECT_EQ(Slurp(file), kHandEdited);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
            << "no half-written file is left behind";
    }
#endif
}

TEST(Faults, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    TempFolder dir;
    const fs::path file = dir.Write("config.ini", kHandEdited);
    const std::string a = SavedOver(dir, kHandEdited, 30);
    const std::string b = SavedOver(dir, a, 45);
    ASSERT_EQ(SavedOver(dir, b, 30), a) << "saving 30 and 45 in turn gives these two files";
    // Kills spread from before the program's first save to well into its run of saves, however
    // fast it starts on this machine (a sanitizer build starts far slower).
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(SaveWithTool({(dir / "timing.ini").string(), "30"}), 0);
    const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    fs::remove(dir / "timing.ini");
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> delay(0, static_cast<int>(oneSave.count()) * 3 + 2000);
    constexpr int kRuns = 200;
    int seenA = 0, seenB = 0, seenStart = 0;
    for (int run = 0; run < kRuns; ++run) {
        ChildProcess tool(SAVETOOL, {file.string(), "30", "45"});
        ASSERT_TRUE(tool.Started());
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        tool.Kill();
        const std::string now = Slurp(file);
        seenA += now == a;
        seenB += now == b;
        seenStart += now == kHandEdited;
        ASSERT_TRUE(now == a || now == b || now == kHandEdited) << "run " << run << " left:\n"
                                                                << now;
        // A kill may leave its unfinished new file beside config.ini; clear it for the next run.
        for (const auto& entry : fs::directory_iterator(dir.Path()))
            if (entry.path().filename() != "config.ini")
                fs::remove(entry.path());
    }
    // The kills landed at different moments: both saves were seen finished.
    EXPECT_GT(seenA, 0);
    EXPECT_GT(seenB, 0);
    std::printf("%d kills: old file %d, first save %d, second save %d\n", kRuns, seenStart, seenA,
                seenB);
}

TEST(Faults, TwoProgramsSavingInTurnLastSaveWinsWhole) {
    TempFolder dir;
    const fs::path file = dir.Write("config.ini", kHandEdited);
    EXPECT_EQ(SaveWithTool({file.string(), "30"}), 0);
    EXPECT_EQ(SaveWithTool({file.string(), "45"}), 0);
    EXPECT_EQ(Slurp(file), SavedOver(dir, kHandEdited, 45));
}

} // namespace
