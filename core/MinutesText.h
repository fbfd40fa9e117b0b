// The settings dialog's times in minutes, as a user types them ("30", "1:30"), and the seconds
// that config.ini keeps: the reading time and the announcement times, both ways without loss.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

/// `seconds` in minutes: whole minutes as their number ("30"), any other time as minutes, a
/// colon and two digits of seconds ("1:30", "0:45").
std::string MinutesText(std::uint32_t seconds);

/// The seconds of a time typed in minutes, spaces around it allowed: "30" (minutes) or "1:30"
/// (minutes and seconds, the seconds two digits from 00 to 59). Nothing for any other text, the
/// empty one included, or past 32 bits of seconds.
std::optional<std::uint32_t> SecondsOfMinutes(std::string_view text);

/// A list of seconds separated by commas ("1800,900,90", as Announce= keeps it) in minutes,
/// MinutesText each, separated by commas ("30,15,1:30"); a part that is no number is kept as it
/// is.
std::string MinutesListText(std::string_view seconds);

/// A list typed in minutes, separated by commas, as seconds separated by commas
/// ("30, 15, 1:30" as "1800,900,90"); the empty text (or spaces) is the empty list. Nothing when
/// a part is not a time that SecondsOfMinutes takes ("30,,5", "abc").
std::optional<std::string> SecondsListOf(std::string_view minutes);

} // namespace tarvik
