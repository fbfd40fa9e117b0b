// Read-modify-write on an arbitrary starting text: after any sequence of writes, every written
// key reads back its last value, and every line that was not a written key's is still there,
// in order.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Settings.h"
#include "ini/ProfileText.h"

namespace {

std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    tarvik::ProfileLines walker;
    auto take = [&](const tarvik::ProfileLine& l) {
        lines.emplace_back(text.substr(l.begin, l.contentEnd - l.begin));
        return true;
    };
    walker.Feed(text, take);
    walker.Finish(take);
    return lines;
}

bool IsWrittenKeyLine(std::string_view line, const std::map<std::string, std::string>& written) {
    line = line.substr(0, line.find('\0')); // a NUL ends what a reader sees of the line
    const std::size_t eq = line.find('=');
    std::string name(line.substr(0, eq == std::string_view::npos ? line.size() : eq));
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A';
    };
    while (!name.empty() && blank(name.back()))
        name.pop_back();
    while (!name.empty() && blank(name.front()))
        name.erase(0, 1);
    for (char& c : name)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    for (const auto& [key, value] : written) {
        std::string lower = key;
        for (char& c : lower)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        if (name == lower)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The last bytes are the writes, two a write: which key, and the value's digits.
    const std::size_t writes = std::min<std::size_t>(size / 4, 8);
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    const std::string start(all.substr(0, size - 2 * writes));
    std::string text = start;
    std::map<std::string, std::string> written;
    for (std::size_t i = 0; i < writes; ++i) {
        const auto pick = static_cast<unsigned char>(all[size - 2 * writes + 2 * i]);
        const auto digits = static_cast<unsigned char>(all[size - 2 * writes + 2 * i + 1]);
        const std::string key(tarvik::kSettingsKeys[pick % tarvik::kSettingsKeys.size()].name);
        const std::string value = (digits & 1 ? "-" : "") + std::to_string(digits * 7919u);
        text = tarvik::SetProfileValue(text, "main", key, value, "\n");
        written[key] = value;
        for (const auto& [k, v] : written)
            if (tarvik::FindProfileValue(text, "main", k) != v)
                std::abort();
    }
    // Every other line of the start is still there, in order (the writes only add lines).
    const std::vector<std::string> before = Lines(start), after = Lines(text);
    std::size_t j = 0;
    for (const std::string& line : before) {
        if (IsWrittenKeyLine(line, written))
            continue;
        while (j < after.size() && after[j] != line)
            ++j;
        if (j == after.size())
            std::abort();
        ++j;
    }
    return 0;
}
