// The save's file layer on its own: the exclusive create of the temporary file, and (on Windows)
// another program holding config.ini open while it is replaced.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "TempFolder.h"
#include "ini/AtomicFile.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

namespace fs = std::filesystem;

TEST(AtomicFile, CreatingOverAnExistingNameFailsAndLeavesThatFileWhole) {
    TempFolder dir;
    const std::string before = "[main]\r\nTarvik=600\r\n";
    const fs::path file = dir.Write("taken.tmp", before);
    bool existed = false;
    std::FILE* f = tarvik::CreateNewFile(file, existed);
    const bool opened = f != nullptr;
    if (opened)
        std::fclose(f);
    EXPECT_FALSE(opened) << "an existing file was opened";
    EXPECT_TRUE(existed);
    EXPECT_EQ(Slurp(file), before);
}

TEST(AtomicFile, CreatingANewNameMakesAnEmptyFileToWrite) {
    TempFolder dir;
    bool existed = true;
    std::FILE* f = tarvik::CreateNewFile(dir / "new.tmp", existed);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(existed);
    EXPECT_EQ(std::fwrite("a\nb", 1, 3, f), 3u);
    EXPECT_EQ(std::fclose(f), 0);
    EXPECT_EQ(Slurp(dir / "new.tmp"), "a\nb") << "written as binary, the line break kept";
}

#ifdef _WIN32
// Opened as a virus scanner or a sync client may open it: reading, sharing nothing but reads,
// so that the file can be neither written nor replaced meanwhile.
HANDLE Hold(const fs::path& file) {
    return CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(AtomicFile, ABriefHoldByAnotherProgramIsWaitedOut) {
    TempFolder dir;
    const fs::path file = dir.Write("config.ini", "old");
    const HANDLE held = Hold(file);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread release([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        CloseHandle(held);
    });
    const bool saved = tarvik::ReplaceFileContents(file, "new");
    release.join();
    EXPECT_TRUE(saved);
    EXPECT_EQ(Slurp(file), "new");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(AtomicFile, AHoldThatLastsFailsTheSaveAndLosesNothing) {
    TempFolder dir;
    const fs::path file = dir.Write("config.ini", "old");
    const HANDLE held = Hold(file);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const auto start = std::chrono::steady_clock::now();
    const bool saved = tarvik::ReplaceFileContents(file, "new");
    const auto waited = std::chrono::steady_clock::now() - start;
    CloseHandle(held);
    EXPECT_FALSE(saved);
    EXPECT_GE(waited, std::chrono::milliseconds(500)) << "given up without waiting";
    EXPECT_EQ(Slurp(file), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}
#endif

} // namespace
