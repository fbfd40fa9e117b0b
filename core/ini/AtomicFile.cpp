#include "ini/AtomicFile.h"

#include <random>
#include <system_error>

#include "ini/AtomicFilePlatform.h"

namespace fs = std::filesystem;

namespace tarvik {
namespace {

// Creates a new file beside `target` that did not exist before, under a name of its own;
// `denied` says whether the folder refused it.
std::FILE* CreateSibling(const fs::path& target, FileAccess access, fs::path& created,
                         bool& denied) {
    denied = false;
    std::random_device entropy;
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path name = ".";
        name += target.filename();
        name += "." + std::to_string(entropy() % 1000000) + ".tmp";
        const fs::path candidate = target.parent_path() / name;
        const NewFile made = CreateNewFile(candidate, access);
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
    // The limit ends a cycle of links. A relative link counts from the folder of the link itself,
    // not from the working directory.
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
    return ReadRegularFile(path, piece);
}

bool ReplaceFileContents(const fs::path& path, std::string_view bytes, FileAccess access) {
    const fs::path target = ResolveTarget(path);
    std::error_code ec;
    const fs::file_status status = fs::status(target, ec);
    const bool exists = fs::exists(status);
    if (exists && !(fs::is_regular_file(status) && MayWrite(target)))
        return false;
    fs::path temporary;
    bool denied = false;
    std::FILE* f = CreateSibling(target, access, temporary, denied);
    if (!f)
        return exists && denied && RewriteInPlace(target, bytes, access);
    bool ok = WriteAll(f, bytes);
    ok = std::fclose(f) == 0 && ok;
    if (ok && exists)
        KeepPermissions(temporary, status, access);
    if (!(ok && MoveIntoPlace(temporary, target, exists))) {
        fs::remove(temporary, ec);
        return false;
    }
    FlushFolder(target.parent_path());
    return true;
}

} // namespace tarvik
