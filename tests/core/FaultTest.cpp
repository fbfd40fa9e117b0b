// Saves that meet faults in another process: a full disk, a kill at any moment, two programs.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Settings.h"
#include "TempFolder.h"
#include "ini/IniFile.h"

extern char** environ;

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

// Starts savetool with the given arguments and environment additions; returns its process id.
pid_t StartSavetool(std::vector<std::string> args, std::vector<std::string> env = {}) {
    args.insert(args.begin(), SAVETOOL);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, SAVETOOL, nullptr, nullptr, argv.data(), envp.data()), 0);
    return pid;
}

int ExitCode(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const std::string kHandEdited = "; mine\n[main]\nTarvik=600\nBGColor=255\n\n[window]\nx=1\n";

TEST(Faults, AFullDiskSaysSoAndLeavesTheOldFileWhole) {
    TempFolder dir;
    const fs::path file = dir.Write("config.ini", kHandEdited);
    for (const char* after : {"0", "20", "60"}) {
        const pid_t tool =
            StartSavetool({file.string(), "30"},
                          {std::string("TARVIK_NOSPACE_AFTER=") + after, "LD_PRELOAD=" NOSPACE_LIB,
                           // a sanitizer build wants its runtime first
                           "ASAN_OPTIONS=verify_asan_link_order=0"});
        EXPECT_EQ(ExitCode(tool), 1) << "the save must fail after " << after << " bytes";
        EXPECT_EQ(Slurp(file), kHandEdited);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1)
            << "no half-written file is left behind";
    }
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
    ASSERT_EQ(ExitCode(StartSavetool({(dir / "timing.ini").string(), "30"})), 0);
    const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - started);
    fs::remove(dir / "timing.ini");
    std::mt19937 random(20261216);
    std::uniform_int_distribution<int> delay(0, static_cast<int>(oneSave.count()) * 3 + 2000);
    constexpr int kRuns = 200;
    int seenA = 0, seenB = 0, seenStart = 0;
    for (int run = 0; run < kRuns; ++run) {
        const pid_t tool = StartSavetool({file.string(), "30", "45"});
        usleep(static_cast<useconds_t>(delay(random)));
        kill(tool, SIGKILL);
        waitpid(tool, nullptr, 0);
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
    EXPECT_EQ(ExitCode(StartSavetool({file.string(), "30"})), 0);
    EXPECT_EQ(ExitCode(StartSavetool({file.string(), "45"})), 0);
    EXPECT_EQ(Slurp(file), SavedOver(dir, kHandEdited, 45));
}

} // namespace
