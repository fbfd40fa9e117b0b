#include "TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

TempFolder::TempFolder() {
    // A name nobody else has: create_directory reports whether this call made the folder.
    std::random_device entropy;
    std::mt19937_64 random(entropy());
    std::error_code ec;
    for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / ("tarvik-test-" + std::to_string(random()));
        if (std::filesystem::create_directory(candidate, ec))
            path_ = candidate;
    }
    if (path_.empty())
        std::abort();
    // Reachable by the unprivileged user that some cases run as.
    std::filesystem::permissions(path_, std::filesystem::perms::all);
}

TempFolder::~TempFolder() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ec))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempFolder::Write(std::string_view name, std::string_view bytes) const {
    const std::filesystem::path file = path_ / name;
    std::ofstream(file, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "<missing>";
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

int RunUnprivileged(int (*body)(const std::filesystem::path&), const std::filesystem::path& arg) {
#ifdef _WIN32
    // An administrator meets the read-only attribute as anyone does (and the tests run under
    // Wine as an unprivileged user): the body runs here.
    return body(arg);
#else
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(100);
        _exit(body(arg));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
#endif
}

void MarkFolderReadOnly(const std::filesystem::path& folder) {
    using std::filesystem::perms;
    std::filesystem::permissions(folder, perms::owner_read | perms::owner_exec | perms::group_read |
                                             perms::group_exec | perms::others_read |
                                             perms::others_exec);
}

std::optional<std::filesystem::path> FolderClosedToNewFiles(const TempFolder& dir) {
#ifdef _WIN32
    // Under Wine a folder's rights are the Unix permissions behind it, and the tests run there
    // as a user who is not root.
    static_cast<void>(dir);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    if (ntdll == nullptr || GetProcAddress(ntdll, "wine_get_version") == nullptr)
        return std::nullopt;
    return std::filesystem::path(L"Z:\\");
#else
    MarkFolderReadOnly(dir.Path());
    return dir.Path();
#endif
}
