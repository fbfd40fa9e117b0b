#include "CivilDate.h"

#include <array>
#include <cstdio>
#include <string_view>

namespace tarvik {
namespace {

constexpr std::int64_t kDay = 86400;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b < 0 ? 1 : 0);
}

constexpr std::array<std::string_view, 7> kWeekdays = {"日", "一", "二", "三", "四", "五", "六"};

} // namespace

CivilDate CivilDateOf(std::int64_t localSeconds) {
    // Days to the date by eras of 400 years, which repeat exactly (Howard Hinnant's
    // civil_from_days), the year taken to begin in March so that a leap day comes last.
    const std::int64_t days = FloorDiv(localSeconds, kDay);
    const std::int64_t z = days + 719468;
    const std::int64_t era = FloorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shifted = (5 * dayOfYear + 2) / 153; // months from March
    CivilDate date;
    date.day = static_cast<unsigned>(dayOfYear - (153 * shifted + 2) / 5 + 1);
    date.month = static_cast<unsigned>(shifted < 10 ? shifted + 3 : shifted - 9);
    date.year = yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0);
    date.weekday = static_cast<unsigned>(((days + 4) % 7 + 7) % 7); // 1970-01-01 was a Thursday
    return date;
}

std::string DateText(const CivilDate& date) {
    return std::to_string(date.year) + "年" + std::to_string(date.month) + "月" +
           std::to_string(date.day) + "日 星期" + std::string(kWeekdays[date.weekday]);
}

std::string IsoDateText(const CivilDate& date) {
    // Years as text rather than through printf, whose 64-bit forms msvcrt.dll lacks.
    char monthDay[16];
    std::snprintf(monthDay, sizeof monthDay, "-%02u-%02u", date.month, date.day);
    std::string year = std::to_string(date.year);
    return std::string(year.size() < 4 ? 4 - year.size() : 0, '0') + year + monthDay;
}

std::string ClockText(std::int64_t secondsOfDay, bool seconds) {
    const std::int64_t s = (secondsOfDay % kDay + kDay) % kDay;
    char text[16];
    if (seconds)
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(s / 3600),
                      static_cast<int>(s % 3600 / 60), static_cast<int>(s % 60));
    else
        std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(s / 3600),
                      static_cast<int>(s % 3600 / 60));
    return text;
}

} // namespace tarvik
