#include "ExamFields.h"

#include <algorithm>

#include "Blanks.h"

namespace tarvik {

std::optional<std::vector<std::uint32_t>> NumberList(std::string_view text, const ListRule& rule) {
    std::vector<std::uint32_t> numbers;
    if (TrimBlanks(text).empty())
        return numbers;
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        const auto number = PlainNumber<std::uint32_t>(TrimBlanks(text.substr(from, comma - from)));
        if (!number || *number < rule.lowest || *number > rule.highest)
            return std::nullopt;
        numbers.push_back(*number);
        from = comma + 1;
    }
    if (numbers.size() > rule.most)
        return std::nullopt;
    return numbers;
}

std::optional<std::uint32_t> TimeOfDay(std::string_view text) {
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon < 1 || colon > 2 || text.size() != colon + 3)
        return std::nullopt;
    const auto hour = PlainNumber<std::uint32_t>(text.substr(0, colon));
    const auto minute = PlainNumber<std::uint32_t>(text.substr(colon + 1));
    if (!hour || !minute || *hour > 23 || *minute > 59)
        return std::nullopt;
    return *hour * 3600 + *minute * 60;
}

bool WellFormedExtra(std::string_view text) {
    return NumberList(text, kExtraRule).has_value();
}

bool WellFormedAnnounce(std::string_view text) {
    return NumberList(text, kAnnounceRule).has_value();
}

bool WellFormedStartAt(std::string_view text) {
    return text.empty() || TimeOfDay(text);
}

} // namespace tarvik
