#include "MinutesText.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "Blanks.h"
#include "ExamFields.h"

namespace tarvik {
namespace {

// The comma-separated parts of `text`, each as it stands.
std::vector<std::string_view> Parts(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        parts.push_back(text.substr(from, comma - from));
        from = comma + 1;
    }
    return parts;
}

} // namespace

std::string MinutesText(std::uint32_t seconds) {
    std::string text = std::to_string(seconds / 60);
    if (const std::uint32_t rest = seconds % 60; rest != 0)
        text += (rest < 10 ? ":0" : ":") + std::to_string(rest);
    return text;
}

std::optional<std::uint32_t> SecondsOfMinutes(std::string_view text) {
    text = TrimBlanks(text);
    const std::size_t colon = text.find(':');
    const auto minutes = PlainNumber<std::uint64_t>(text.substr(0, colon));
    std::uint64_t seconds = 0;
    if (colon != std::string_view::npos) {
        const std::string_view rest = text.substr(colon + 1);
        const auto part = PlainNumber<std::uint64_t>(rest);
        if (rest.size() != 2 || !part || *part > 59)
            return std::nullopt;
        seconds = *part;
    }
    constexpr std::uint64_t most = std::numeric_limits<std::uint32_t>::max();
    if (!minutes || *minutes > most / 60 || *minutes * 60 + seconds > most)
        return std::nullopt;
    return static_cast<std::uint32_t>(*minutes * 60 + seconds);
}

std::string MinutesListText(std::string_view seconds) {
    if (TrimBlanks(seconds).empty())
        return {};
    std::string text;
    for (const std::string_view part : Parts(seconds)) {
        const auto number = PlainNumber<std::uint32_t>(TrimBlanks(part));
        text += (number ? MinutesText(*number) : std::string(part)) + ",";
    }
    text.pop_back();
    return text;
}

std::optional<std::string> SecondsListOf(std::string_view minutes) {
    if (TrimBlanks(minutes).empty())
        return std::string();
    std::string text;
    for (const std::string_view part : Parts(minutes)) {
        const auto seconds = SecondsOfMinutes(part);
        if (!seconds)
            return std::nullopt;
        text += std::to_string(*seconds) + ",";
    }
    text.pop_back();
    return text;
}

} // namespace tarvik
