#include "ini/AtomicFile.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace tarvik {
namespace {

#ifdef _WIN32
// A virus scanner, the search indexer or a sync client may hold a file for a moment; such a
// hold is waited out for about a second. A refusal for good (a read-only file, no rights)
// comes back as "access denied" too, so it is waited for only where a hold can cause it.
enum class Denied { IsFinal, MayPass };

template <typename Step> bool Retrying(Denied denied, const Step& step) {
    constexpr int kAttempts = 20;
    constexpr DWORD kPauseMs = 50;
    for (int attempt = 1;; ++attempt) {
        if (step())
            return true;
        const DWORD error = GetLastError();
        const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                          (error == ERROR_ACCESS_DENIED && denied == Denied::MayPass);
        if (!held || attempt == kAttempts)
            return false;
        Sleep(kPauseMs);
    }
}

// An open handle to an existing file, for `access` (GENERIC_READ, GENERIC_WRITE), sharing
// everything, a brief hold by another program waited out; INVALID_HANDLE_VALUE if refused.
HANDLE OpenExisting(const fs::path& path, DWORD access) {
    HANDLE handle = INVALID_HANDLE_VALUE;
    Retrying(Denied::IsFinal, [&] {
        handle = CreateFileW(path.c_str(), access,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        return handle != INVALID_HANDLE_VALUE;
    });
    return handle;
}
#endif

// Puts the file's data on the disk before it takes the old file's place.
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
    // MoveFileExW's MOVEFILE_WRITE_THROUGH sees to it there.
    (void)folder;
#endif
}

// Whether the system lets this user write `path`, asked without changing it: replacing the
// file would get past a read-only file's mark.
bool MayWrite(const fs::path& path) {
#ifdef _WIN32
    const HANDLE handle = OpenExisting(path, GENERIC_WRITE);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
#else
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    close(fd);
    return true;
#endif
}

// Creates a new file beside `target` that did not exist before, under a name of its own;
// `denied` says whether the folder refused it.
std::FILE* CreateSibling(const fs::path& target, fs::path& created, bool& denied) {
    denied = false;
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path name = ".";
        name += target.filename();
        name += "." + std::to_string(entropy() % 1000000) + ".tmp";
        const fs::path candidate = target.parent_path() / name;
        const NewFile made = CreateNewFile(candidate);
        if (made.result == Creation::Created) {
            created = candidate;
            return made.file;
        }
        if (made.result != Creation::Exists) {
            denied = made.result == Creation::Denied;
            return nullptr;
        }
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

// Puts the finished `temporary` in the place of `target` in one step, so that there is no
// moment without the file. On Windows the old file's attributes (hidden, archive, not indexed)
// go to the new one first. ReplaceFileW would keep its access rights as well, but it is not one
// step everywhere (Wine moves the old file aside first); the new file has the rights that the
// folder gives its files.
bool MoveIntoPlace(const fs::path& temporary, const fs::path& target, bool exists) {
#ifdef _WIN32
    // The old file's attributes, or for a new config.ini none: the temporary file was hidden.
    DWORD attributes = exists ? GetFileAttributesW(target.c_str()) : INVALID_FILE_ATTRIBUTES;
    attributes = attributes == INVALID_FILE_ATTRIBUTES ? FILE_ATTRIBUTE_NORMAL
                                                       : attributes & ~FILE_ATTRIBUTE_READONLY;
    SetFileAttributesW(temporary.c_str(), attributes);
    return Retrying(Denied::MayPass, [&] {
        return MoveFileExW(temporary.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
#else
    static_cast<void>(exists);
    std::error_code ec;
    fs::rename(temporary, target, ec);
    return !ec;
#endif
}

// Writes `bytes` over the file itself. Where the contents grow, the room is taken first, so a
// full disk fails the save before any byte has changed.
bool RewriteInPlace(const fs::path& target, std::string_view bytes) {
#ifdef _WIN32
    const HANDLE handle = OpenExisting(target, GENERIC_WRITE);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size{};
    LARGE_INTEGER wanted{};
    wanted.QuadPart = static_cast<LONGLONG>(bytes.size());
    bool ok = GetFileSizeEx(handle, &size) != 0;
    if (ok && size.QuadPart < wanted.QuadPart)
        ok = SetFilePointerEx(handle, wanted, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
    ok = ok && SetFilePointerEx(handle, LARGE_INTEGER{}, nullptr, FILE_BEGIN);
    for (std::size_t done = 0; ok && done < bytes.size();) {
        DWORD wrote = 0;
        const auto piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
        ok = WriteFile(handle, bytes.data() + done, piece, &wrote, nullptr) && wrote > 0;
        done += wrote;
    }
    ok = ok && SetEndOfFile(handle) && FlushFileBuffers(handle);
    CloseHandle(handle);
    return ok;
#else
    const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const auto wanted = static_cast<off_t>(bytes.size());
    bool ok = fstat(fd, &st) == 0;
    if (ok && st.st_size < wanted)
        ok = posix_fallocate(fd, 0, wanted) == 0;
    for (std::size_t done = 0; ok && done < bytes.size();) {
        const ssize_t wrote =
            pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        ok = wrote > 0 || (wrote < 0 && errno == EINTR);
        done += wrote > 0 ? static_cast<std::size_t>(wrote) : 0;
    }
    ok = ok && ftruncate(fd, wanted) == 0 && fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    return ok;
#endif
}

} // namespace

NewFile CreateNewFile(const fs::path& path) {
#ifdef _WIN32
    // msvcrt.dll's fopen has no "x" mode: CREATE_NEW is the system's own exclusive create. A
    // leading dot hides nothing on Windows: the attribute does, in Explorer and sync clients.
    const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_HIDDEN, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return {nullptr, error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS
                             ? Creation::Exists
                         : error == ERROR_ACCESS_DENIED ? Creation::Denied
                                                        : Creation::Failed};
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (fd == -1)
        CloseHandle(handle);
    std::FILE* f = fd == -1 ? nullptr : _fdopen(fd, "wb");
    if (fd != -1 && !f)
        _close(fd);
    if (!f)
        DeleteFileW(path.c_str());
#else
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return {nullptr, errno == EEXIST                     ? Creation::Exists
                         : errno == EACCES || errno == EPERM ? Creation::Denied
                                                             : Creation::Failed};
    std::FILE* f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        unlink(path.c_str());
    }
#endif
    return {f, f ? Creation::Created : Creation::Failed};
}

FileRead ReadFile(const fs::path& path, const std::function<bool(std::string_view)>& piece) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return FileRead::Missing;
#ifdef _WIN32
    // A program that holds it sharing nothing (a backup or sync tool) is waited out like the
    // other holds; the C runtime's open would fail at once.
    const HANDLE handle = OpenExisting(path, GENERIC_READ);
    if (handle == INVALID_HANDLE_VALUE)
        return FileRead::Failed;
    std::vector<char> buffer(1 << 16);
    FileRead result = FileRead::Done;
    for (DWORD got = 0;; got = 0) {
        if (!::ReadFile(handle, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
            result = FileRead::Failed;
            break;
        }
        if (got == 0 || !piece(std::string_view(buffer.data(), got)))
            break;
    }
    CloseHandle(handle);
    return result;
#else
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return FileRead::Failed;
    std::vector<char> buffer(1 << 16);
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        if (!piece(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount()))))
            return FileRead::Done;
    }
    return in.bad() ? FileRead::Failed : FileRead::Done;
#endif
}

bool ReplaceFileContents(const fs::path& path, std::string_view bytes) {
    const fs::path target = ResolveTarget(path);
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    const bool exists = fs::exists(status);
    if (exists && !(fs::is_regular_file(status) && MayWrite(target)))
        return false;
    fs::path temporary;
    bool denied = false;
    std::FILE* f = CreateSibling(target, temporary, denied);
    if (!f)
        return exists && denied && RewriteInPlace(target, bytes);
    bool ok = WriteAll(f, bytes);
    ok = std::fclose(f) == 0 && ok;
#ifndef _WIN32
    if (ok && exists)
        fs::permissions(temporary, status.permissions(), ec);
#endif
    if (!(ok && MoveIntoPlace(temporary, target, exists))) {
        fs::remove(temporary, ec);
        return false;
    }
    FlushFolder(target.parent_path());
    return true;
}

} // namespace tarvik
