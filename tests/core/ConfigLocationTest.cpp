// Where config.ini lives: beside the program when it can be kept there, else in the user's folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "CaseName.h"
#include "ConfigLocation.h"
#include "Settings.h"
#include "TempFolder.h"
#include "ini/IniFile.h"

namespace {

namespace fs = std::filesystem;
using tarvik::ConfigPlaces;

// One row of the choice table: what is found around a program in /opt/tarvik, then the files that
// should be chosen for it.
struct ChoiceCase {
    const char* name;
    bool besideExists;
    bool folderWritable;
    std::optional<fs::path> userFolder;
    bool installed;
    std::optional<fs::path> machineDefaults;
    // Empty when there is no file that a save may write.
    fs::path own;
    std::optional<fs::path> defaults;
};

class ChooseConfigFilesTest : public testing::TestWithParam<ChoiceCase> {};

// Feeds the row to ChooseConfigFiles as plain values. The paths are only compared, so the table
// can describe folders that this machine does not have.
TEST_P(ChooseConfigFilesTest, KeepsThePortableRuleAndAnInstalledCopysFolderUnwritten) {
    const ChoiceCase& c = GetParam();
    // Filled by position, so the order must follow the members of ConfigPlaces; two swapped bools
    // would still compile.
    const ConfigPlaces places{"/opt/tarvik", c.besideExists, c.folderWritable,
                              c.userFolder,  c.installed,    c.machineDefaults};
    const tarvik::ConfigFiles files = tarvik::ChooseConfigFiles(places);
    EXPECT_EQ(files.own, c.own);
    EXPECT_EQ(files.defaults, c.defaults);
    // No own file (an empty path) is one that a save refuses, with the reason.
    EXPECT_EQ(files.unwritable.empty(), !c.own.empty()) << files.unwritable;
}

const fs::path kUser = "/home/u/.config", kUserFile = "/home/u/.config/Tarvik/config.ini",
               kBeside = "/opt/tarvik/config.ini", kMachine = "/etc/xdg/Tarvik/config.ini";

// For a portable copy the folder beside the program is tried first. With no file there and no
// write access, the user folder /home/u/.config gives /home/u/.config/Tarvik/config.ini; with no
// user folder either, the choice falls back to the path beside the program.
INSTANTIATE_TEST_SUITE_P(
    Table, ChooseConfigFilesTest,
    testing::Values(
        ChoiceCase{"portable_in_a_writable_folder", false, true, kUser, false, {}, kBeside, {}},
        ChoiceCase{"a_file_beside_wins_even_in_a_read_only_folder",
                   true,
                   false,
                   kUser,
                   false,
                   {},
                   kBeside,
                   {}},
        ChoiceCase{"a_file_beside_in_a_writable_folder", true, true, kUser, false, {}, kBeside, {}},
        ChoiceCase{"portable_in_a_read_only_folder", false, false, kUser, false, {}, kUserFile, {}},
        ChoiceCase{"no_user_folder_known", false, false, std::nullopt, false, {}, kBeside, {}},
        // An installed copy that an administrator runs passes the write probe: its folder is
        // never written all the same, and a config.ini there is the machine's defaults.
        ChoiceCase{"installed_in_a_writable_folder", false, true, kUser, true, {}, kUserFile, {}},
        ChoiceCase{"installed_with_the_machines_defaults_beside_it", true, true, kUser, true,
                   kBeside, kUserFile, kBeside},
        ChoiceCase{"installed_with_the_machines_defaults_in_etc", false, false, kUser, true,
                   kMachine, kUserFile, kMachine},
        // Its folder is never written, not even then: it reads the machine's defaults, and a
        // save fails with the reason.
        ChoiceCase{"installed_with_no_user_folder_known",
                   false,
                   false,
                   std::nullopt,
                   true,
                   kMachine,
                   {},
                   kMachine}),
    CaseName);

TEST(FileToRead, TheOwnFileWhenItExistsElseTheMachinesDefaults) {
    TempFolder folder;
    const fs::path own = folder / "own.ini", defaults = folder / "defaults.ini";
    EXPECT_EQ(tarvik::FileToRead({own, defaults}), defaults);
    EXPECT_EQ(tarvik::FileToRead({own}), own);
    std::ofstream(own) << "[main]\n";
    EXPECT_EQ(tarvik::FileToRead({own, defaults}), own);
    tarvik::ConfigFiles withExam(own, defaults);
    withExam.exam = folder / "exam.ini";
    EXPECT_EQ(tarvik::FileToRead(withExam), folder / "exam.ini");
}

struct ExamFileCase {
    const char* name;
    const char* contents; // nullptr: no file of that name
    bool folder;          // a folder of that name
    const char* refused;  // the box's reason, or nullptr when it is taken
};

class WithExamFileTest : public testing::TestWithParam<ExamFileCase> {};

// An exam file that reads is read instead of config.ini, which stays the file saved into; one
// that does not leaves the files as they were, and the box names it.
TEST_P(WithExamFileTest, TakesAFileThatReadsElseSaysWhy) {
    const ExamFileCase& c = GetParam();
    TempFolder folder;
    const fs::path own = folder / "config.ini", exam = folder / "数学.ini";
    if (c.contents)
        folder.Write("数学.ini", c.contents);
    if (c.folder)
        fs::create_directory(exam);
    const tarvik::ExamFileStart start = tarvik::WithExamFile({own, folder / "d.ini"}, exam);
    EXPECT_EQ(start.files.own, own);
    EXPECT_EQ(start.files.defaults, folder / "d.ini");
    if (!c.refused) {
        EXPECT_EQ(start.files.exam, exam);
        EXPECT_EQ(start.refused, "");
        return;
    }
    EXPECT_EQ(start.files.exam, std::nullopt);
    EXPECT_EQ(start.refused, "无法读取考试文件（" + std::string(c.refused) +
                                 "），现使用 config.ini 中的设置：" + tarvik::PathText(exam));
}

INSTANTIATE_TEST_SUITE_P(Table, WithExamFileTest,
                         testing::Values(ExamFileCase{"a_file", "[exam]\nExam=1\n", false, nullptr},
                                         ExamFileCase{"an_empty_file", "", false, nullptr},
                                         ExamFileCase{"missing", nullptr, false, "文件不存在"},
                                         ExamFileCase{"a_folder", nullptr, true, "文件不存在"}),
                         CaseName);

#ifndef _WIN32 // Windows has no XDG_CONFIG_DIRS
struct DirsCase {
    const char* name;
    std::optional<std::string> value;
    std::vector<fs::path> expected;
};

class XdgConfigDirsTest : public testing::TestWithParam<DirsCase> {};

TEST_P(XdgConfigDirsTest, FollowsTheXdgRule) {
    EXPECT_EQ(tarvik::XdgConfigDirs(GetParam().value), GetParam().expected);
}

// The value "rel::/c:" splits into "rel", an empty entry, "/c" and another empty entry, and only
// the absolute "/c" stays. When nothing is left, as with "rel" alone, the result is /etc/xdg, the
// same as for an unset or empty variable.
INSTANTIATE_TEST_SUITE_P(
    Table, XdgConfigDirsTest,
    testing::Values(DirsCase{"unset", std::nullopt, {"/etc/xdg"}},
                    DirsCase{"empty", "", {"/etc/xdg"}},
                    DirsCase{"two_in_order", "/a/b:/c", {"/a/b", "/c"}},
                    DirsCase{"relative_and_empty_entries_left_out", "rel::/c:", {"/c"}},
                    DirsCase{"only_relative", "rel", {"/etc/xdg"}}),
    CaseName);
#endif

// The two variables the rule reads, nullopt meaning unset, and the folder expected, nullopt when
// neither gives one.
struct XdgCase {
    const char* name;
    std::optional<std::string> xdgConfigHome, home;
    std::optional<fs::path> expected;
};

class XdgConfigFolderTest : public testing::TestWithParam<XdgCase> {};

// An absolute path on this system: Windows wants a drive, too.
#ifdef _WIN32
const std::string kAbsolute = "C:/x/conf";
#else
const std::string kAbsolute = "/x/conf";
#endif

TEST_P(XdgConfigFolderTest, FollowsTheXdgRule) {
    EXPECT_EQ(tarvik::XdgConfigFolder(GetParam().xdgConfigHome, GetParam().home),
              GetParam().expected);
}

// An absolute XDG_CONFIG_HOME wins over the home folder. The relative "conf" is treated as if
// unset, so /home/u leads to /home/u/.config.
INSTANTIATE_TEST_SUITE_P(
    Table, XdgConfigFolderTest,
    testing::Values(XdgCase{"xdg_config_home_absolute", kAbsolute, "/home/u", kAbsolute},
                    XdgCase{"xdg_config_home_relative_is_ignored", "conf", "/home/u",
                            "/home/u/.config"},
                    XdgCase{"only_home", std::nullopt, "/home/u", "/home/u/.config"},
                    XdgCase{"neither", std::nullopt, std::nullopt, std::nullopt}),
    CaseName);

// The variable that names the user's folder for settings: %APPDATA% on Windows, the XDG rule's
// XDG_CONFIG_HOME elsewhere. Set to `folder` while it lives.
class UserFolderVariable {
public:
#ifdef _WIN32
    // The system's own environment, which the program reads.
    explicit UserFolderVariable(const fs::path& folder) {
        // 32768 characters is room for the longest value Windows allows. The call returns 0 for an
        // unset variable and the needed size for one that does not fit; both leave old_ empty.
        wchar_t old[32768];
        const DWORD length = GetEnvironmentVariableW(L"APPDATA", old, 32768);
        old_ = length > 0 && length < 32768 ? old : L"";
        SetEnvironmentVariableW(L"APPDATA", folder.c_str());
    }
    ~UserFolderVariable() {
        // A null value deletes the variable, so one that was unset before the test is unset again.
        SetEnvironmentVariableW(L"APPDATA", old_.empty() ? nullptr : old_.c_str());
    }

private:
    std::wstring old_;
#else
    explicit UserFolderVariable(const fs::path& folder) {
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    ~UserFolderVariable() {
        ::unsetenv("XDG_CONFIG_HOME");
    }
#endif
};

// Looks at a real folder twice, before and after a config.ini is put in it, with the user's folder
// set by the environment variable.
TEST(FindConfigPlaces, SeesTheFolderTheFileAndTheEnvironment) {
    TempFolder dir;
    // A user name in Chinese, which no Western code page can spell.
    const fs::path user = dir.Path() / u8"\u5F20\u4E09 conf";
    // Must be a named object: a temporary would put the variable back before FindConfigPlaces
    // reads it.
    const UserFolderVariable variable(user);
    ConfigPlaces places = tarvik::FindConfigPlaces(dir.Path());
    EXPECT_FALSE(places.besideExists);
    EXPECT_TRUE(places.folderWritable);
    EXPECT_EQ(places.userConfigFolder, user);
    // An empty file is enough, since besideExists asks only whether it is there.
    dir.Write("config.ini", "");
    EXPECT_TRUE(tarvik::FindConfigPlaces(dir.Path()).besideExists);
}

// Goes through the states in order: no marker, a marker without defaults, then defaults put where
// the platform looks for them. Each call of FindConfigPlaces looks at the disk and the environment
// anew, so the steps build on each other.
TEST(FindConfigPlaces, SeesAnInstalledCopysMarkerAndTheMachinesDefaults) {
    TempFolder dir;
    const fs::path program = dir.Path() / "bin";
    fs::create_directories(program);
    EXPECT_FALSE(tarvik::FindConfigPlaces(program).installed);
    fs::create_directories(tarvik::InstalledMarker(program).parent_path());
    // The marker counts by existing; its content is empty here.
    std::ofstream(tarvik::InstalledMarker(program)) << "";
    ConfigPlaces places = tarvik::FindConfigPlaces(program);
    EXPECT_TRUE(places.installed);
    EXPECT_FALSE(places.folderWritable) << "an installed copy's folder is not even probed";
    EXPECT_EQ(places.machineDefaults, std::nullopt);
#ifdef _WIN32
    dir.Write("bin/config.ini", "[main]\r\n");
    // On Windows the defaults lie in the program's own folder, so the file that would be a
    // portable copy's own settings is the machine's once the marker is there.
    EXPECT_EQ(tarvik::FindConfigPlaces(program).machineDefaults, program / "config.ini");
#else
    dir.Write("config.ini", "[main]\n"); // beside the marker's folder: nobody's defaults
    fs::create_directories(dir.Path() / "etc2" / "Tarvik");
    dir.Write("etc2/Tarvik/config.ini", "[main]\n");
    // etc1 is never created, so a listed folder without the file gives no defaults.
    setenv("XDG_CONFIG_DIRS", (dir.Path() / "etc1").c_str(), 1);
    EXPECT_EQ(tarvik::FindConfigPlaces(program).machineDefaults, std::nullopt);
    // With etc1 still first, the search has to go on past it to etc2.
    setenv("XDG_CONFIG_DIRS",
           ((dir.Path() / "etc1").string() + ":" + (dir.Path() / "etc2").string()).c_str(), 1);
    EXPECT_EQ(tarvik::FindConfigPlaces(program).machineDefaults,
              dir.Path() / "etc2" / "Tarvik" / "config.ini");
    // The variable belongs to the whole process, so later tests would otherwise search these
    // temporary folders.
    unsetenv("XDG_CONFIG_DIRS");
#endif
}

// Gives an int because RunUnprivileged hands the function's result back as a number: 1 for
// writable, 0 for not.
int IsWritable(const fs::path& folder) {
    return tarvik::FindConfigPlaces(folder).folderWritable ? 1 : 0;
}

TEST(FindConfigPlaces, AFolderMarkedReadOnlyIsWritableOnlyWhereTheMarkKeepsFilesOut) {
    TempFolder dir;
    MarkFolderReadOnly(dir.Path());
    // Run without privileges, because root may write to a folder whatever its permission bits say.
    EXPECT_EQ(RunUnprivileged(IsWritable, dir.Path()), kReadOnlyFolderKeepsFilesOut ? 0 : 1);
}

TEST(FindConfigPlaces, AFolderClosedToTheUserIsNotWritable) {
    TempFolder dir;
    const auto closed = FolderClosedToNewFiles(dir);
    if (!closed)
        GTEST_SKIP() << kNoClosedFolder;
    EXPECT_EQ(RunUnprivileged(IsWritable, *closed), 0);
}

// Reading a path whose folders are all missing gives the design's 120 seconds and leaves the disk
// alone. The save then has to make home, .config and Tarvik before it can write the 30 that the
// second start-up reads.
TEST(UserConfigFile, StartUpCreatesNothingAndTheFirstSaveMakesTheFolders) {
    TempFolder dir;
    const fs::path file = dir / "home/.config/Tarvik/config.ini";
    EXPECT_EQ(tarvik::ResolveStartup(file, std::nullopt).Tarvik, 120u);
    EXPECT_FALSE(fs::exists(dir / "home")) << "start-up made a folder";
    tarvik::Settings s = tarvik::DesignSettings();
    s.Tarvik = 30;
    tarvik::SaveSettings(file, s);
    EXPECT_EQ(tarvik::ResolveStartup(file, std::nullopt).Tarvik, 30u);
}

// The result for RunUnprivileged: 0 when the save is refused with the exact message, 1 when it
// succeeds, 2 when the message differs. Success is not 0 here, as the refusal is what the test
// expects.
int SaveUnder(const fs::path& file) {
    try {
        tarvik::SaveSettings(file, tarvik::DesignSettings());
        return 1;
    } catch (const tarvik::IniFileError& e) {
        return std::string(e.what()) == "Unable to write to " + tarvik::PathText(file) ? 0 : 2;
    }
}

TEST(UserConfigFile, ASaveUnderAFolderClosedToTheUserSaysSo) {
    TempFolder dir;
    const auto closed = FolderClosedToNewFiles(dir);
    if (!closed)
        GTEST_SKIP() << kNoClosedFolder;
    EXPECT_EQ(RunUnprivileged(SaveUnder, *closed / ".config/Tarvik/config.ini"), 0);
    // The refused save must not leave the first of the missing folders behind.
    EXPECT_FALSE(fs::exists(*closed / ".config"));
}

} // namespace
