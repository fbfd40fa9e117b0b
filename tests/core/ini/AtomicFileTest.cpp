// The save's file layer: the exclusive create of the temporary file, and (on Windows) another
// program holding config.ini open while it is saved.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "CaseName.h"
#include "Settings.h"
#include "TempFolder.h"
#include "ini/AtomicFile.h"
#include "ini/IniFile.h"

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
// Another program holding config.ini open, as a virus scanner, a backup or a sync client may:
// reading, and sharing with others what the row says. The whole save is tried: it reads the
// file, then replaces it.
struct HoldCase {
    const char* name;
    DWORD share;
};

class HoldTest : public testing::TestWithParam<HoldCase> {
protected:
    HANDLE Hold(const fs::path& file) const {
        return CreateFileW(file.c_str(), GENERIC_READ, GetParam().share, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    }
    static bool Save(const fs::path& file) {
        tarvik::Settings settings = tarvik::DesignSettings();
        settings.Tarvik = 30;
        try {
            tarvik::SaveSettings(file, settings);
            return true;
        } catch (const tarvik::IniFileError&) {
            return false;
        }
    }
    static std::size_t FilesIn(const TempFolder& dir) {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()));
    }
    const std::string old_ = "[main]\r\nTarvik=5\r\n";
};

TEST_P(HoldTest, ABriefHoldIsWaitedOut) {
    TempFolder dir;
    const fs::path file = dir.Write("config.ini", old_);
    const HANDLE held = Hold(file);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    std::thread release([held] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        CloseHandle(held);
    });
    const bool saved = Save(file);
    release.join();
    EXPECT_TRUE(saved);
    EXPECT_NE(Slurp(file).find("Tarvik=30\r\n"), std::string::npos);
    EXPECT_EQ(FilesIn(dir), 1u);
}

TEST_P(HoldTest, AHoldThatLastsFailsTheSaveAndLosesNothing) {
    TempFolder dir;
    const fs::path file = dir.Write("config.ini", old_);
    const HANDLE held = Hold(file);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const auto start = std::chrono::steady_clock::now();
    const bool saved = Save(file);
    const auto waited = std::chrono::steady_clock::now() - start;
    CloseHandle(held);
    EXPECT_FALSE(saved);
    EXPECT_GE(waited, std::chrono::milliseconds(500)) << "given up without waiting";
    EXPECT_EQ(Slurp(file), old_);
    EXPECT_EQ(FilesIn(dir), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HoldTest,
    testing::Values(HoldCase{"sharing_reads", FILE_SHARE_READ}, HoldCase{"sharing_nothing", 0},
                    HoldCase{"sharing_all_but_deletion", FILE_SHARE_READ | FILE_SHARE_WRITE}),
    CaseName);
#endif

} // namespace
