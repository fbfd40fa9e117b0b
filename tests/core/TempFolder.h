// A fresh folder under the system's temporary folder, removed with everything in it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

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
