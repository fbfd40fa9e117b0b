// config.ini on disk, through start-up and the save as the program takes them: encodings,
// links, permissions, read-only files and folders, enormous files.

#include <gtest/gtest.h>

#include <fstream>

#include "CaseName.h"
#include "ConfigLocation.h"
#include "Environment.h"
#include "SavedFile.h"
#include "Settings.h"
#include "TempFolder.h"
#include "ini/IniFile.h"

namespace {

using tarvik::Settings;
namespace fs = std::filesystem;

Settings ThirtySeconds() {
    Settings s = tarvik::DesignSettings();
    s.Tarvik = 30;
    return s;
}

TEST(ConfigFile, AFolderNamedConfigIniCountsAsNoFileAndASaveFailsWithTheFullPath) {
    TempFolder dir;
    fs::create_directory(dir / "config.ini");
    const Settings s = tarvik::ResolveStartup(dir / "config.ini", std::nullopt);
    EXPECT_EQ(s.Tarvik, 120u);
    EXPECT_TRUE(s.EnableSound) << "as without a file";
    try {
        tarvik::SaveSettings(dir / "config.ini", ThirtySeconds());
        ADD_FAILURE() << "the save should fail";
    } catch (const tarvik::IniFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to write to " + tarvik::PathText(dir / "config.ini"));
    }
    EXPECT_TRUE(fs::is_directory(dir / "config.ini"));
}

TEST(ConfigFile, ANewFileIsPlainTextWithTheSystemsLineBreaks) {
    TempFolder dir;
    tarvik::SaveSettings(dir / "config.ini", ThirtySeconds());
    EXPECT_EQ(Slurp(dir / "config.ini"), SavedFile(ThirtySeconds(), kSystemNewline));
}

TEST(ConfigFile, TheMessageNamesThePathInUtf8WithTheSystemsSeparators) {
    struct {
        fs::path path;
        std::string text;
    } const cases[] = {
#ifdef _WIN32
        {"C:/Program Files/Tarvik/config.ini", "C:\\Program Files\\Tarvik\\config.ini"},
        {u8"C:\\\u8BA1\u65F6/config.ini", "C:\\\xE8\xAE\xA1\xE6\x97\xB6\\config.ini"},
#else
        {"/opt/tarvik/config.ini", "/opt/tarvik/config.ini"},
        {u8"/\u8BA1\u65F6/config.ini", "/\xE8\xAE\xA1\xE6\x97\xB6/config.ini"},
#endif
    };
    for (const auto& c : cases)
        EXPECT_EQ(tarvik::PathText(c.path), c.text);
}

struct EncodingCase {
    const char* name;
    std::string bytes;
    std::string expectedAfterSave;
};

class ConfigFileEncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(ConfigFileEncodingTest, ReadsAndKeepsTheFilesEncoding) {
    TempFolder dir;
    const fs::path file = dir.Write("config.ini", GetParam().bytes);
    EXPECT_EQ(tarvik::ResolveStartup(file, std::nullopt).Tarvik, 600u);
    tarvik::SaveSettings(file, ThirtySeconds());
    EXPECT_EQ(Slurp(file), GetParam().expectedAfterSave);
}

std::string Utf16(std::string_view ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii)
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    return out;
}

const std::string kBefore = "[main]\r\nTarvik=600\r\n";
const std::string kAfter = SavedFile(ThirtySeconds(), "\r\n");

INSTANTIATE_TEST_SUITE_P(
    Table, ConfigFileEncodingTest,
    testing::Values(EncodingCase{"utf8_bom", "\xEF\xBB\xBF" + kBefore, "\xEF\xBB\xBF" + kAfter},
                    EncodingCase{"utf16le", Utf16(kBefore, false), Utf16(kAfter, false)},
                    EncodingCase{"utf16be", Utf16(kBefore, true), Utf16(kAfter, true)},
                    // A comment of a Chinese character and a lone surrogate, and an odd last byte.
                    EncodingCase{"utf16le_chinese_comment_and_odd_byte",
                                 Utf16(";", false) + "\x4E\x75\x3D\xD8" +
                                     Utf16("\r\n" + kBefore, false).substr(2) + "x",
                                 Utf16(";", false) + "\x4E\x75\x3D\xD8" +
                                     Utf16("\r\n" + kAfter, false).substr(2) + "x"}),
    CaseName);

TEST(ConfigFile, SaveFollowsASymbolicLink) {
    TempFolder dir;
    dir.Write("real.ini", "[main]\nTarvik=1\n");
    std::error_code ec;
    fs::create_symlink("real.ini", dir / "config.ini", ec);
    if (ec)
        GTEST_SKIP() << "no symbolic link can be made here (on Windows it takes a privilege or "
                        "developer mode): "
                     << ec.message();
    tarvik::SaveSettings(dir / "config.ini", ThirtySeconds());
    EXPECT_TRUE(fs::is_symlink(dir / "config.ini"));
    EXPECT_EQ(Slurp(dir / "real.ini"), SavedFile(ThirtySeconds(), "\n"));
}

TEST(ConfigFile, SaveKeepsThePermissionsAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const fs::path file = dir.Write("config.ini", "[main]\n");
    // Windows keeps no permission bits, only the read-only attribute: a writable file stays
    // writable, and that is all there is to keep.
#ifdef _WIN32
    constexpr fs::perms kMode = fs::perms::owner_read | fs::perms::owner_write;
#else
    constexpr fs::perms kMode =
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
#endif
    fs::permissions(file, kMode);
    tarvik::SaveSettings(file, ThirtySeconds());
    EXPECT_EQ(fs::status(file).permissions() & kMode, kMode);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// The unprivileged cases: each runs a save in a child and reports how it ended.
enum Outcome { kFailedWithMessage = 0, kSucceeded = 1, kWrongMessage = 2 };

int TrySave(const fs::path& file) {
    try {
        tarvik::SaveSettings(file, ThirtySeconds());
        return kSucceeded;
    } catch (const tarvik::IniFileError& e) {
        return std::string(e.what()) == "Unable to write to " + tarvik::PathText(file)
                   ? kFailedWithMessage
                   : kWrongMessage;
    }
}

struct ReadOnlyCase {
    const char* name;
    bool fileExists;
    bool fileReadOnly, folderReadOnly;
    bool refused; // on this platform
};

class ConfigFileReadOnlyTest : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(ConfigFileReadOnlyTest, FailsWithTheMessageAndLeavesTheFileAsItWas) {
    const ReadOnlyCase& c = GetParam();
    TempFolder dir;
    const std::string before = "; keep me\n[main]\nTarvik=600\n";
    const fs::path file = dir / "config.ini";
    if (c.fileExists)
        dir.Write("config.ini", before);
    if (c.fileExists)
        fs::permissions(file, c.fileReadOnly ? fs::perms::owner_read | fs::perms::group_read |
                                                   fs::perms::others_read
                                             : fs::perms::all);
    if (c.folderReadOnly)
        MarkFolderReadOnly(dir.Path());
    EXPECT_EQ(RunUnprivileged(TrySave, file), c.refused ? kFailedWithMessage : kSucceeded);
    fs::permissions(dir.Path(), fs::perms::all);
    if (c.refused)
        EXPECT_EQ(Slurp(file), c.fileExists ? before : "<missing>");
    else
        EXPECT_EQ(tarvik::ResolveStartup(file, std::nullopt).Tarvik, 30u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()),
              c.fileExists || !c.refused ? 1 : 0);
}

// A read-only file refuses the save everywhere (Wine keeps the attribute as the Unix permission
// bits); a folder marked read-only refuses a new file only where the mark keeps files out, and
// a file that may be written is saved in it all the same.
INSTANTIATE_TEST_SUITE_P(
    Table, ConfigFileReadOnlyTest,
    testing::Values(ReadOnlyCase{"read_only_file_in_writable_folder", true, true, false, true},
                    ReadOnlyCase{"writable_file_in_read_only_folder", true, false, true, false},
                    ReadOnlyCase{"no_file_in_read_only_folder", false, false, true,
                                 kReadOnlyFolderKeepsFilesOut}),
    CaseName);

// Windows keeps no read permission in a file's mode: there the hold of another program stands in
// (tests/core/ini/AtomicFileTest.cpp).
#ifndef _WIN32
// 0 when start-up was told that `file` may not be read, and began from the design's values as
// without a file (EnableSound on, two minutes), none of the file's.
int StartsAsWithoutAFile(const fs::path& file) {
    tarvik::FileRead read = tarvik::FileRead::Done;
    const Settings s = tarvik::ResolveStartup(file, std::nullopt, &read);
    return read == tarvik::FileRead::Denied && s.Tarvik == 120 && s.EnableSound ? 0 : 1;
}

TEST(ConfigFile, AFileThatMayNotBeReadIsSaidToBeSoAndNoneOfItIsTaken) {
    TempFolder dir;
    const fs::path file = dir.Write("config.ini", "[main]\nTarvik=600\nEnableSound=0\n");
    fs::permissions(file, fs::perms::owner_write);
    EXPECT_EQ(RunUnprivileged(StartsAsWithoutAFile, file), 0);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    tarvik::FileRead read = tarvik::FileRead::Failed;
    EXPECT_EQ(tarvik::ResolveStartup(file, std::nullopt, &read).Tarvik, 600u);
    EXPECT_EQ(read, tarvik::FileRead::Done);
    tarvik::ResolveStartup(dir / "none.ini", std::nullopt, &read);
    EXPECT_EQ(read, tarvik::FileRead::Missing);
}
#endif

// An installed copy that knows no user's folder has no own file: a save says why, and writes
// nothing, beside it least of all.
TEST(ConfigFile, ASaveWithNoOwnFileFailsWithTheReason) {
    TempFolder dir;
    tarvik::ConfigPlaces places;
    places.programFolder = dir.Path();
    places.installed = true;
    places.folderWritable = true;
    const tarvik::ConfigFiles files = tarvik::ChooseConfigFiles(places);
    try {
        tarvik::SaveSettings(files, ThirtySeconds());
        ADD_FAILURE() << "the save should fail";
    } catch (const tarvik::IniFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to config.ini: " + files.unwritable);
        EXPECT_NE(files.unwritable, "");
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 0);
}

int SaveSucceeds(const fs::path& file) {
    return TrySave(file) == kSucceeded ? 0 : 1;
}

TEST(ConfigFile, AFileInAFolderClosedToNewFilesIsRewrittenInPlaceToItsNewLength) {
    if (!kReadOnlyFolderKeepsFilesOut)
        GTEST_SKIP() << kNoClosedFolder;
    // Longer than what the save leaves, so the rewrite must also cut the file's end.
    TempFolder dir;
    const std::string before = "[main]\nTarvik=" + std::string(200, '0') + "600\n; after\n";
    const fs::path file = dir.Write("config.ini", before);
    fs::permissions(file, fs::perms::all);
    MarkFolderReadOnly(dir.Path());
    EXPECT_EQ(RunUnprivileged(SaveSucceeds, file), 0);
    fs::permissions(dir.Path(), fs::perms::all);
    EXPECT_EQ(Slurp(file), "[main]\nTarvik=30\n; after\n" +
                               SavedKeys(ThirtySeconds(), "\n", {"Tarvik"}) +
                               OtherSections(ThirtySeconds(), "\n"));
}

#ifdef _WIN32
// Under Wine, in a folder of root's holding a config.ini that the test's user may write
// (tests/core/closedfolder.sh): the folder takes no new file, so the file is rewritten in place,
// to its new length, and nothing else is left there.
TEST(ConfigFile, UnderWineAFileInAFolderClosedToNewFilesIsRewrittenInPlace) {
    const std::optional<std::string> folder = tarvik::EnvironmentValue("TARVIK_CLOSED_FOLDER");
    if (!folder || !fs::exists(fs::path(*folder) / "config.ini"))
        GTEST_SKIP() << "no folder of root's with a file of ours (the suite runs as root)";
    const fs::path file = fs::path(*folder) / "config.ini";
    const std::string before = "[main]\r\nTarvik=" + std::string(200, '0') + "600\r\n; after\r\n";
    { std::ofstream(file, std::ios::binary) << before; }
    ASSERT_EQ(Slurp(file), before) << "the file is ours to write";
    tarvik::SaveSettings(file, ThirtySeconds());
    EXPECT_EQ(Slurp(file), "[main]\r\nTarvik=30\r\n; after\r\n" +
                               SavedKeys(ThirtySeconds(), "\r\n", {"Tarvik"}) +
                               OtherSections(ThirtySeconds(), "\r\n"));
    EXPECT_EQ(std::distance(fs::directory_iterator(*folder), fs::directory_iterator()), 1);
}
#endif

TEST(ConfigFile, TheUnprivilegedSaveReallyWritesWhenAllowed) {
    // Guards the cases above: a save that fails there fails for the permission, not the setup.
    TempFolder dir;
    const fs::path file = dir.Write("config.ini", "[main]\n");
    fs::permissions(file, fs::perms::all);
    EXPECT_EQ(RunUnprivileged(TrySave, file), kSucceeded);
    EXPECT_EQ(Slurp(file), SavedFile(ThirtySeconds(), "\n"));
}

TEST(ConfigFile, StartUpReadsPastAnEnormousLineAndAcrossManyPieces) {
    TempFolder dir;
    std::string big = "[main]\n" + std::string(10'000'000, 'x') + "\n";
    for (int i = 0; i < 50'000; ++i)
        big += "; a comment line to read past\n";
    big += "Tarvik=600\n";
    const tarvik::Settings s = tarvik::ResolveStartup(dir.Write("config.ini", big), std::nullopt);
    EXPECT_EQ(s.Tarvik, 600u);
    EXPECT_EQ(s.FColor, 16777215u);
}

TEST(ConfigFile, AnEnormousValueIsPassedOverNotCut) {
    TempFolder dir;
    const fs::path file =
        dir.Write("config.ini", "[main]\nTarvik=" + std::string(100'000, '1') + "\nFColor=5\n");
    const tarvik::Settings s = tarvik::ResolveStartup(file, std::nullopt);
    EXPECT_EQ(s.Tarvik, 120u) << "as if the key were missing";
    EXPECT_EQ(s.FColor, 5u);
}

TEST(ConfigFile, ASaveAfterAnOverlongKeyLineAddsTheKeyThatStartUpThenReads) {
    // The update walks the lines as the read does, so it does not rewrite a line the read
    // passes over.
    TempFolder dir;
    const std::string overlong = "Tarvik=" + std::string(100'000, '1') + "\n";
    const fs::path file = dir.Write("config.ini", "[main]\n" + overlong);
    tarvik::Settings s = tarvik::DesignSettings();
    s.Tarvik = 30;
    tarvik::SaveSettings(file, s);
    EXPECT_EQ(tarvik::ResolveStartup(file, std::nullopt).Tarvik, 30u);
    EXPECT_NE(Slurp(file).find(overlong), std::string::npos) << "the long line is kept";
}

} // namespace
