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
    const tarvik::NewFile made = tarvik::CreateNewFile(file);
    if (made.file)
        std::fclose(made.file);
    EXPECT_EQ(made.file, nullptr) << "an existing file was opened";
    EXPECT_EQ(made.result, tarvik::Creation::Exists);
    EXPECT_EQ(Slurp(file), before);
}

TEST(AtomicFile, CreatingANewNameMakesAnEmptyFileToWrite) {
    TempFolder dir;
    const tarvik::NewFile made = tarvik::CreateNewFile(dir / "new.tmp");
    ASSERT_NE(made.file, nullptr);
    EXPECT_EQ(made.result, tarvik::Creation::Created);
    EXPECT_EQ(std::fwrite("a\nb", 1, 3, made.file), 3u);
    EXPECT_EQ(std::fclose(made.file), 0);
    EXPECT_EQ(Slurp(dir / "new.tmp"), "a\nb") << "written as binary, the line break kept";
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW((dir / "new.tmp").c_str());
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN) << "a leading dot hides nothing on Windows";
#endif
}

TEST(AtomicFile, CreatingInAFolderThatIsNotThereSaysItFailed) {
    TempFolder dir;
    const tarvik::NewFile made = tarvik::CreateNewFile(dir / "nowhere" / "new.tmp");
    EXPECT_EQ(made.file, nullptr);
    EXPECT_NE(made.result, tarvik::Creation::Created);
    EXPECT_NE(made.result, tarvik::Creation::Exists);
}

#ifdef _WIN32
// The save's temporary file is hidden while it is written; the config.ini it becomes has the
// old file's attributes, or none for a new one.
TEST(AtomicFile, ASavedFileIsHiddenOnlyWhereTheOldOneWas) {
    TempFolder dir;
    const fs::path made = dir / "config.ini";
    ASSERT_TRUE(tarvik::ReplaceFileContents(made, "new"));
    EXPECT_FALSE(GetFileAttributesW(made.c_str()) & FILE_ATTRIBUTE_HIDDEN) << "a new config.ini";
    ASSERT_TRUE(SetFileAttributesW(made.c_str(), FILE_ATTRIBUTE_HIDDEN));
    ASSERT_TRUE(tarvik::ReplaceFileContents(made, "newer"));
    EXPECT_TRUE(GetFileAttributesW(made.c_str()) & FILE_ATTRIBUTE_HIDDEN) << "the old one's kept";
    EXPECT_EQ(Slurp(made), "newer");
}
#endif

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

// At start: a hold that keeps reads out, beyond the wait, is said as such, and none of the
// file's values is taken; one that lets reads in keeps nothing from them.
TEST_P(HoldTest, AHoldAtStartIsSaidWhenItKeepsTheReadOut) {
    TempFolder dir;
    const fs::path file = dir.Write("config.ini", old_);
    const HANDLE held = Hold(file);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    tarvik::FileRead read = tarvik::FileRead::Done;
    const tarvik::Settings s = tarvik::ResolveStartup(file, std::nullopt, &read);
    CloseHandle(held);
    const bool readsOut = (GetParam().share & FILE_SHARE_READ) == 0;
    EXPECT_EQ(read, readsOut ? tarvik::FileRead::Held : tarvik::FileRead::Done);
    EXPECT_EQ(s.Tarvik, readsOut ? 120u : 5u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, HoldTest,
    testing::Values(HoldCase{"sharing_reads", FILE_SHARE_READ}, HoldCase{"sharing_nothing", 0},
                    HoldCase{"sharing_all_but_deletion", FILE_SHARE_READ | FILE_SHARE_WRITE}),
    CaseName);
#endif

} // namespace
