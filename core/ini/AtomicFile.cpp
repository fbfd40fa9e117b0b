#include "ini/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <random>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace tarvik {
namespace {

// Puts the file's data on the disk before the rename makes it visible.
bool FlushToDisk(std::FILE* f) {
    if (std::fflush(f) != 0)
        return false;
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return fsync(fileno(f)) == 0;
#endif
}

// Makes a finished rename survive a power cut; where a folder cannot be synced it is skipped.
void FlushFolder(const fs::path& folder) {
#ifndef _WIN32
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
#else
    (void)folder;
#endif
}

std::FILE* OpenFile(const fs::path& path, const char* mode) {
#ifdef _WIN32
    const std::wstring wide(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wide.c_str());
#else
    return std::fopen(path.c_str(), mode);
#endif
}

// Creates a new file beside `target` that did not exist before ("x": fail if it exists).
std::FILE* CreateSibling(const fs::path& target, fs::path& created) {
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path name = ".";
        name += target.filename();
        name += "." + std::to_string(entropy() % 1000000) + ".tmp";
        const fs::path candidate = target.parent_path() / name;
        if (std::FILE* f = OpenFile(candidate, "wbx")) {
            created = candidate;
            return f;
        }
        if (errno != EEXIST)
            return nullptr;
    }
    return nullptr;
}

// The file a save really writes: the end of a chain of symbolic links, or the path itself.
fs::path ResolveTarget(const fs::path& path) {
    std::error_code ec;
    fs::path target = fs::absolute(path, ec);
    for (int depth = 0; depth < 40 && fs::is_symlink(target, ec); ++depth) {
        const fs::path link = fs::read_symlink(target, ec);
        if (ec)
            break;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target;
}

bool WriteAll(std::FILE* f, std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && FlushToDisk(f);
}

} // namespace

FileRead ReadFile(const fs::path& path, const std::function<bool(std::string_view)>& piece) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return FileRead::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return FileRead::Failed;
    std::vector<char> buffer(1 << 16);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        if (!piece(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount()))))
            return FileRead::Done;
    }
    return in.bad() ? FileRead::Failed : FileRead::Done;
}

bool ReplaceFileContents(const fs::path& path, std::string_view bytes) {
    const fs::path target = ResolveTarget(path);
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    const bool exists = fs::exists(status);
    if (exists) {
        // The rename below would replace even a read-only file; ask the system first.
        std::FILE* probe = fs::is_regular_file(status) ? OpenFile(target, "r+b") : nullptr;
        if (!probe)
            return false;
        std::fclose(probe);
    }
    fs::path temporary;
    std::FILE* f = CreateSibling(target, temporary);
    if (!f)
        return false;
    bool ok = WriteAll(f, bytes);
    ok = std::fclose(f) == 0 && ok;
    if (ok && exists)
        fs::permissions(temporary, status.permissions(), ec);
    if (ok) {
        fs::rename(temporary, target, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temporary, ec);
        return false;
    }
    FlushFolder(target.parent_path());
    return true;
}

} // namespace tarvik
