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

#include "RoundtripInput.h"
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

// Whether `line` is the line of a key that was written, in whatever section.
bool IsWrittenKeyLine(std::string_view line, const std::map<std::string, std::string>& written) {
    tarvik::ProfileLine meaning;
    tarvik::Interpret(line, meaning);
    if (meaning.kind != tarvik::LineKind::Entry)
        return false;
    const auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& c : out)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        return out;
    };
    for (const auto& [key, value] : written)
        if (lower(meaning.name) == lower(key))
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RoundtripInput input =
        ReadRoundtripInput(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string text = input.start;
    std::map<std::string, std::string> written;
    for (const auto& [key, value] : input.writes) {
        text = tarvik::SetProfileValue(text, "main", key, value, "\n");
        written[key] = value;
        for (const auto& [k, v] : written)
            if (tarvik::FindProfileValue(text, "main", k) != v)
                std::abort();
    }
    // Every other line of the start is still there, in order (the writes only add lines).
    const std::vector<std::string> before = Lines(input.start), after = Lines(text);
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
