// The exam's list and time keys as config.ini holds them (texts) read into values: the percents of
// the extra-time rows, the announcement times and the set start.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarvik {

/// `text` read whole as a number of type Number by from_chars: plain decimal digits (with a
/// minus sign for a signed Number), nothing before or after; none for anything else, or for a
/// number beyond Number's range.
template <typename Number> std::optional<Number> PlainNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        return std::nullopt;
    return value;
}

/// What a list key takes: at most `most` numbers, each from `lowest` to `highest`.
struct ListRule {
    std::size_t most;
    std::uint32_t lowest, highest;
};

/// Extra=: at most four extra-time rows, each 1 % to 200 % of the writing time.
inline constexpr ListRule kExtraRule{4, 1, 200};
/// Announce=: at most eight announcements, each up to a day before a row's end.
inline constexpr ListRule kAnnounceRule{8, 1, 86400};

/// The decimal numbers of `text` separated by commas, in their order, spaces around each allowed
/// ("25, 50"); the empty text is the empty list. Nothing when any part is not a number in the
/// rule's range, is empty ("25,,50"), or when there are more than the rule takes.
std::optional<std::vector<std::uint32_t>> NumberList(std::string_view text, const ListRule& rule);

/// A local time of day "HH:MM" (the hour in one or two digits, "9:00" as "09:00"; the minutes in
/// two), as seconds after midnight: "00:00" to "23:59". Nothing for any other text, the empty one
/// included.
std::optional<std::uint32_t> TimeOfDay(std::string_view text);

/// Whether each key's text is one its reading takes (the empty text always is): a text that is
/// not falls back to the key's default, the empty text.
bool WellFormedExtra(std::string_view text);
bool WellFormedAnnounce(std::string_view text);
bool WellFormedStartAt(std::string_view text);

} // namespace tarvik
