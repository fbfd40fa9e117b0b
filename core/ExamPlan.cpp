#include "ExamPlan.h"

#include <algorithm>
#include <functional>

namespace tarvik {
namespace {

// A list's numbers sorted by `order`, each once.
std::vector<std::uint32_t> Distinct(std::string_view text, const ListRule& rule,
                                    const auto& order) {
    std::vector<std::uint32_t> numbers =
        NumberList(text, rule).value_or(std::vector<std::uint32_t>());
    std::sort(numbers.begin(), numbers.end(), order);
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

} // namespace

ExamPlan PlanOf(const Settings& settings) {
    ExamPlan plan;
    plan.subject = settings.Subject;
    plan.room = settings.Room;
    plan.reading = settings.Reading;
    plan.rows.push_back({RowName(0), 0, settings.Tarvik});
    for (std::uint32_t percent : Distinct(settings.Extra, kExtraRule, std::less<>()))
        plan.rows.push_back({RowName(percent), percent, ExtraWriting(settings.Tarvik, percent)});
    plan.announce = Distinct(settings.Announce, kAnnounceRule, std::greater<>());
    plan.startAt = TimeOfDay(settings.StartAt);
    return plan;
}

std::int64_t ExtraWriting(std::int64_t writing, std::uint32_t percent) {
    return (writing * (100 + percent) + 99) / 100;
}

std::string RowName(std::uint32_t percent) {
    if (percent == 0)
        return std::string(kStandardRowName);
    return "延时" + std::to_string(percent) + "%";
}

} // namespace tarvik
