#include "ini/AtomicFilePlatform.h"

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace tarvik {

bool FlushToDisk(std::FILE* f) {
    // fflush hands the stdio buffer to the kernel and fsync pushes it to the device; fsync alone
    // would miss bytes still in the buffer.
    return std::fflush(f) == 0 && fsync(fileno(f)) == 0;
}

void FlushFolder(const fs::path& folder) {
    // Where a folder cannot be synced it is skipped.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
}

bool MayWrite(const fs::path& path) {
    // Without O_CREAT or O_TRUNC the open only tests the right to write: contents stay as they
    // are, and a missing file gives false.
    const int fd = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

void KeepPermissions(const fs::path& temporary, const fs::file_status& old, FileAccess access) {
    std::error_code ec;
    fs::perms kept = old.permissions();
    if (access == FileAccess::OwnerOnly)
        kept &= fs::perms::owner_all;
    fs::permissions(temporary, kept, ec);
}

bool MoveIntoPlace(const fs::path& temporary, const fs::path& target, bool) {
    std::error_code ec;
    // rename swaps the target in one step whether or not it exists, so the last parameter is not
    // needed here. Across file systems it fails.
    fs::rename(temporary, target, ec);
    return !ec;
}

bool RewriteInPlace(const fs::path& target, std::string_view bytes, FileAccess access) {
    const int fd = open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const auto wanted = static_cast<off_t>(bytes.size());
    bool ok = fstat(fd, &st) == 0;
    // Closed to others before the secrets are written into it.
    if (ok && access == FileAccess::OwnerOnly)
        ok = fchmod(fd, st.st_mode & S_IRWXU) == 0;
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
}

NewFile CreateNewFile(const fs::path& path, FileAccess access) {
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0)
        return {nullptr, errno == EEXIST                     ? Creation::Exists
                         : errno == EACCES || errno == EPERM ? Creation::Denied
                                                             : Creation::Failed};
    std::FILE* f = fdopen(fd, "wb");
    if (!f) {
        close(fd);
        unlink(path.c_str());
    }
    return {f, f ? Creation::Created : Creation::Failed};
}

FileRead ReadRegularFile(const fs::path& path, const std::function<bool(std::string_view)>& piece) {
    // A stale EACCES from an earlier call would otherwise be taken for the reason this open
    // failed.
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return errno == EACCES || errno == EPERM ? FileRead::Denied : FileRead::Failed;
    std::vector<char> buffer(1 << 16);
    // The last read usually comes up short and fails the stream, so gcount keeps its bytes: 70000
    // bytes arrive as 65536 and 4464. An empty file never calls `piece`.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        if (!piece(std::string_view(buffer.data(), static_cast<std::size_t>(in.gcount()))))
            return FileRead::Done;
    }
    return in.bad() ? FileRead::Failed : FileRead::Done;
}

} // namespace tarvik
