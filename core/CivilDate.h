// The calendar date of a local time, for the exam board's date line and the record's date.
#pragma once

#include <cstdint>
#include <string>

namespace tarvik {

struct CivilDate {
    std::int64_t year = 1970;
    unsigned month = 1, day = 1; // from 1
    unsigned weekday = 4;        // 0 Sunday to 6 Saturday

    bool operator==(const CivilDate&) const = default;
};

/// The date of `localSeconds`, seconds since 1970-01-01 00:00 local time, in the proleptic
/// Gregorian calendar: no table of years, so that any date the system's clock gives is right.
CivilDate CivilDateOf(std::int64_t localSeconds);

/// "2027年1月2日 星期六".
std::string DateText(const CivilDate& date);

/// "2027-01-02", as a spreadsheet reads a date.
std::string IsoDateText(const CivilDate& date);

/// "HH:MM:SS" of the local time of day `secondsOfDay`, or "HH:MM" without `seconds`.
std::string ClockText(std::int64_t secondsOfDay, bool seconds);

} // namespace tarvik
