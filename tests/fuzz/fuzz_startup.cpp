// Start-up resolution on an arbitrary config.ini and an arbitrary first argument (the bytes
// before the first NUL; without one, no argument). The duration is never 0.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "Settings.h"

namespace {

// Made at the first call and kept for the whole process, so the runs share one folder. mkdtemp
// writes the chosen name over the X's in place, which is why it gets the string's own buffer.
std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarvik-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // "90", a NUL and "[main]" give the argument "90" and the file "[main]"; a leading NUL gives
    // an empty argument, which is not the same as none.
    const std::size_t split = input.find('\0');
    std::optional<std::string_view> argument;
    std::string_view file = input;
    if (split != std::string_view::npos) {
        argument = input.substr(0, split);
        file = input.substr(split + 1);
    }
    const std::filesystem::path config = tarvik::ConfigPath(Folder());
    {
        // The inner block closes the stream, so the bytes are in the file before it is read below.
        std::ofstream out(config, std::ios::binary | std::ios::trunc);
        out.write(file.data(), static_cast<std::streamsize>(file.size()));
    }
    const tarvik::Settings s = tarvik::ResolveStartup(config, argument);
    if (s.Tarvik == 0)
        std::abort();
    return 0;
}
