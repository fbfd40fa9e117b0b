#include "ini/AtomicFilePlatform.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <vector>

namespace fs = std::filesystem;

namespace tarvik {
namespace {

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
} // namespace

bool FlushToDisk(std::FILE* f) {
    return std::fflush(f) == 0 && _commit(_fileno(f)) == 0;
}

void FlushFolder(const fs::path&) {
    // MoveFileExW's MOVEFILE_WRITE_THROUGH sees to it.
}

bool MayWrite(const fs::path& path) {
    const HANDLE handle = OpenExisting(path, GENERIC_WRITE);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
}

void KeepPermissions(const fs::path&, const fs::file_status&, FileAccess) {
    // The new file has the rights that the folder gives its files; its attributes follow the old
    // file's in MoveIntoPlace.
}

// The old file's attributes (hidden, archive, not indexed) go to the new one first. ReplaceFileW
// would keep its access rights as well, but it is not one step everywhere (Wine moves the old
// file aside first).
bool MoveIntoPlace(const fs::path& temporary, const fs::path& target, bool exists) {
    // The old file's attributes, or for a new config.ini none: the temporary file was hidden.
    DWORD attributes = exists ? GetFileAttributesW(target.c_str()) : INVALID_FILE_ATTRIBUTES;
    attributes = attributes == INVALID_FILE_ATTRIBUTES ? FILE_ATTRIBUTE_NORMAL
                                                       : attributes & ~FILE_ATTRIBUTE_READONLY;
    SetFileAttributesW(temporary.c_str(), attributes);
    return Retrying(Denied::MayPass, [&] {
        return MoveFileExW(temporary.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
}

bool RewriteInPlace(const fs::path& target, std::string_view bytes, FileAccess) {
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
}

NewFile CreateNewFile(const fs::path& path, FileAccess) {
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
    return {f, f ? Creation::Created : Creation::Failed};
}

FileRead ReadRegularFile(const fs::path& path, const std::function<bool(std::string_view)>& piece) {
    // A program that holds it sharing nothing (a backup or sync tool) is waited out like the
    // other holds; the C runtime's open would fail at once.
    const HANDLE handle = OpenExisting(path, GENERIC_READ);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_ACCESS_DENIED ? FileRead::Denied
               : error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION
                   ? FileRead::Held
                   : FileRead::Failed;
    }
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
}

} // namespace tarvik
