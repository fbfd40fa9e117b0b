/*
 * Checks the INI reader and writer on real files in a temporary folder: what a read returns when
 * the file, key or number is not there, and what exactly a write leaves on disk. Writes are judged
 * by the bytes of the whole file, so that encoding, line ends and comments count as well as the
 * value. The permission cases save from an unprivileged child process, because a superuser passes
 * over file modes, and the child's result comes back as an Outcome.
 */
#include <gtest/gtest.h>

#include "CaseName.h"

#include <sys/stat.h>

#include "IniFile.h"
#include "TempFolder.h"

namespace {

using tarvik::IniFile;
using tarvik::IniFileError;
namespace fs = std::filesystem;

TEST(IniFile, MissingFileGivesDefaults) {
    TempFolder dir;
    // Opening a file that is not there is no error; each read then returns the default it was
    // given.
    const IniFile ini(dir / "config.ini");
    EXPECT_EQ(ini.ReadInteger("main", "Tarvik", 42), 42);
    EXPECT_TRUE(ini.ReadBool("main", "HideTool", true));
}

TEST(IniFile, DirectoryNamedLikeTheFileReadsAsMissingAndCannotBeWritten) {
    TempFolder dir;
    fs::create_directory(dir / "config.ini");
    IniFile ini(dir / "config.ini");
    EXPECT_EQ(ini.ReadInteger("main", "Tarvik", 42), 42);
    // Reading is forgiving but writing is not: a value that cannot be stored has to reach the
    // caller as an exception, and the directory must still be there afterwards.
    EXPECT_THROW(ini.WriteInteger("main", "Tarvik", 1), IniFileError);
    EXPECT_TRUE(fs::is_directory(dir / "config.ini"));
}

TEST(IniFile, ReadsBooleansAsIntegers) {
    TempFolder dir;
    const IniFile ini(dir.Write("config.ini", "[main]\na=0\nb=7\nc=true\nd=-1\n"));
    EXPECT_FALSE(ini.ReadBool("main", "a", true));
    EXPECT_TRUE(ini.ReadBool("main", "b", false));
    // "true" is not a number, so the read falls back to its default. Asking with both defaults
    // shows that the text itself is never taken as a yes.
    EXPECT_TRUE(ini.ReadBool("main", "c", true));
    EXPECT_FALSE(ini.ReadBool("main", "c", false));
    // Any number other than zero is true, negative ones included.
    EXPECT_TRUE(ini.ReadBool("main", "d", false));
}

TEST(IniFile, CreatesTheFileAsPlainText) {
    TempFolder dir;
    IniFile ini(dir / "config.ini");
    ini.WriteInteger("main", "Tarvik", -5);
    // The second write must find the section that the first one made and add its key there, not
    // open another [main].
    ini.WriteBool("main", "HideTool", true);
    EXPECT_EQ(Slurp(dir / "config.ini"), "[main]\nTarvik=-5\nHideTool=1\n");
}

struct EncodingCase {
    const char* name;
    std::string bytes;
    std::string expectedAfterWrite;
};

class IniFileEncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(IniFileEncodingTest, ReadsAndKeepsTheFilesEncoding) {
    TempFolder dir;
    IniFile ini(dir.Write("config.ini", GetParam().bytes));
    // Read before the write, so that a failure tells a decoding fault from an encoding one.
    EXPECT_EQ(ini.ReadInteger("main", "Tarvik", 0), 600);
    ini.WriteInteger("main", "Tarvik", 30);
    EXPECT_EQ(Slurp(dir / "config.ini"), GetParam().expectedAfterWrite);
}

// "[main]\r\nTarvik=600\r\n" and the same with 30, in UTF-16.
std::string Utf16(std::string_view ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char c : ascii) {
        // Braces make a string of exactly these two bytes. The zero byte goes first in big-endian
        // order and last in little-endian; this widening is right for ASCII alone.
        out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
    }
    return out;
}

// The last case ends in a single byte, which is half a UTF-16 unit. A write has to hand back such
// a tail byte for byte, though it cannot be decoded.
INSTANTIATE_TEST_SUITE_P(
    Table, IniFileEncodingTest,
    testing::Values(EncodingCase{"utf8_bom", "\xEF\xBB\xBF[main]\r\nTarvik=600\r\n",
                                 "\xEF\xBB\xBF[main]\r\nTarvik=30\r\n"},
                    EncodingCase{"utf16le", Utf16("[main]\r\nTarvik=600\r\n", false),
                                 Utf16("[main]\r\nTarvik=30\r\n", false)},
                    EncodingCase{"utf16be", Utf16("[main]\r\nTarvik=600\r\n", true),
                                 Utf16("[main]\r\nTarvik=30\r\n", true)},
                    EncodingCase{
                        "utf16le_chinese_comment_and_odd_byte",
                        Utf16("[main]\r\nTarvik=600\r\n", false) + "\x4E\x75\x3D\xD8" + "x",
                        Utf16("[main]\r\nTarvik=30\r\n", false) + "\x4E\x75\x3D\xD8" + "x"}),
    CaseName);

TEST(IniFile, SaveFollowsASymbolicLink) {
    TempFolder dir;
    dir.Write("real.ini", "[main]\nTarvik=1\n");
    // The target is relative and is resolved from the link's own folder. A save that renamed a new
    // file over config.ini would replace the link and leave real.ini with its old value.
    fs::create_symlink("real.ini", dir / "config.ini");
    IniFile ini(dir / "config.ini");
    ini.WriteInteger("main", "Tarvik", 30);
    EXPECT_TRUE(fs::is_symlink(dir / "config.ini"));
    EXPECT_EQ(Slurp(dir / "real.ini"), "[main]\nTarvik=30\n");
}

TEST(IniFile, SaveKeepsThePermissionsAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const fs::path file = dir.Write("config.ini", "[main]\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    IniFile(file).WriteInteger("main", "Tarvik", 30);
    EXPECT_EQ(fs::status(file).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // Counts the folder's entries: the one left must be config.ini itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

// The unprivileged cases: each runs a save in a child and reports how it ended.
enum Outcome { kFailedWithMessage = 0, kSucceeded = 1, kWrongMessage = 2 };

// Runs in the child, where its return value is all that comes back, so success, the right message
// and a wrong message each need their own number.
int TrySave(const fs::path& file) {
    try {
        IniFile(file).WriteInteger("main", "Tarvik", 30);
        return kSucceeded;
    } catch (const IniFileError& e) {
        return std::string(e.what()) == "Unable to write to " + file.string() ? kFailedWithMessage
                                                                              : kWrongMessage;
    }
}

struct ReadOnlyCase {
    const char* name;
    bool fileExists;
    fs::perms fileMode;
    fs::perms folderMode;
};

class IniFileReadOnlyTest : public testing::TestWithParam<ReadOnlyCase> {};

TEST_P(IniFileReadOnlyTest, FailsWithTheMessageAndLeavesTheFileAsItWas) {
    const ReadOnlyCase& c = GetParam();
    TempFolder dir;
    const std::string before = "; keep me\n[main]\nTarvik=600\n";
    const fs::path file = dir / "config.ini";
    if (c.fileExists) {
        dir.Write("config.ini", before);
        fs::permissions(file, c.fileMode);
    }
    // Set only after the file has been written, since a read-only folder would refuse the setup as
    // well.
    fs::permissions(dir.Path(), c.folderMode);
    EXPECT_EQ(RunUnprivileged(TrySave, file), kFailedWithMessage);
    // Opened up again before the checks, and so that the folder can be emptied and removed at the
    // end.
    fs::permissions(dir.Path(), fs::perms::all);
    EXPECT_EQ(Slurp(file), c.fileExists ? before : "<missing>");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()),
              c.fileExists ? 1 : 0);
}

constexpr fs::perms kReadOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
// The execute bits let the child pass through the folder to the file, so what fails is the write
// and not the path lookup.
constexpr fs::perms kReadOnlyFolder =
    kReadOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;

// In the first case the folder would allow a new file to be renamed over the old one, because a
// rename needs rights on the folder and not on the file. The save must respect the file's own mode
// all the same. The mode "none" in the last case is never applied, as there is no file.
INSTANTIATE_TEST_SUITE_P(Table, IniFileReadOnlyTest,
                         testing::Values(ReadOnlyCase{"read_only_file_in_writable_folder", true,
                                                      kReadOnly, fs::perms::all},
                                         ReadOnlyCase{"writable_file_in_read_only_folder", true,
                                                      fs::perms::all, kReadOnlyFolder},
                                         ReadOnlyCase{"no_file_in_read_only_folder", false,
                                                      fs::perms::none, kReadOnlyFolder}),
                         CaseName);

TEST(IniFile, TheUnprivilegedSaveReallyWritesWhenAllowed) {
    // Guards the cases above: a save that fails there fails for the permission, not the setup.
    TempFolder dir;
    const fs::path file = dir.Write("config.ini", "[main]\n");
    fs::permissions(file, fs::perms::all);
    EXPECT_EQ(RunUnprivileged(TrySave, file), kSucceeded);
    EXPECT_EQ(Slurp(file), "[main]\nTarvik=30\n");
}

} // namespace
