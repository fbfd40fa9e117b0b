// A fresh folder under the system's temporary folder, removed with everything in it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

/// The line break of a file Tarvik makes: the system's own.
#ifdef _WIN32
inline constexpr std::string_view kSystemNewline = "\r\n";
#else
inline constexpr std::string_view kSystemNewline = "\n";
#endif

/// Whether a folder marked read-only keeps new files out. On POSIX the mark is its permission
/// bits; Windows (and Wine) ignore a folder's read-only attribute for what is made inside it,
/// where only the folder's access rights refuse files.
#ifdef _WIN32
inline constexpr bool kReadOnlyFolderKeepsFilesOut = false;
#else
inline constexpr bool kReadOnlyFolderKeepsFilesOut = true;
#endif

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

    /// Writes `bytes` to `name` in the folder and returns its path.
    std::filesystem::path Write(std::string_view name, std::string_view bytes) const;

private:
    std::filesystem::path path_;
};

/// The whole contents of a file, or "<missing>" when it cannot be read.
std::string Slurp(const std::filesystem::path& path);

/// Runs `body` in a child process as an unprivileged user when this one is root (root ignores
/// permission bits), and returns the child's exit code. On Windows it runs `body` in this
/// process, where the read-only attribute holds for everyone.
int RunUnprivileged(int (*body)(const std::filesystem::path&), const std::filesystem::path& arg);

/// Marks `folder` read-only: no writing in it, reading and entering allowed (see
/// kReadOnlyFolderKeepsFilesOut for what that means on each platform).
void MarkFolderReadOnly(const std::filesystem::path& folder);

/// A folder in which the unprivileged user may create nothing: `dir` marked read-only on POSIX;
/// on Windows, where these tests set no access rights, the root of the Unix file system when
/// running under Wine (Z:\, root's own), else nothing.
std::optional<std::filesystem::path> FolderClosedToNewFiles(const TempFolder& dir);

/// Why a test that needs such a folder is skipped without one.
inline constexpr const char* kNoClosedFolder =
    "no folder here refuses new files to this user: on Windows that takes access rights, "
    "which these tests do not set";
