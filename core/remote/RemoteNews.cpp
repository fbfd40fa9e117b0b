#include "remote/RemoteNews.h"

#include <cstdlib>

namespace tarvik {
namespace {

bool SameEnd(std::int64_t a, std::int64_t b) {
    return std::llabs(a - b) <= kEndTolerance;
}

bool Counts(const RemoteState& s) {
    return (s.phase == "running" || s.phase == "over") && s.endsAtMs;
}

} // namespace

bool IsNews(const RemoteState& told, const RemoteState& now) {
    if (!Counts(told) || !Counts(now) || told.phase != now.phase ||
        !SameEnd(*told.endsAtMs, *now.endsAtMs))
        return true;
    if (told.duration != now.duration || told.title != now.title || told.colour != now.colour ||
        told.exam != now.exam || told.examUnderWay != now.examUnderWay ||
        told.rows.size() != now.rows.size())
        return true;
    for (std::size_t i = 0; i < now.rows.size(); ++i) {
        const RemoteRow& a = told.rows[i];
        const RemoteRow& b = now.rows[i];
        if (a.name != b.name || a.ended != b.ended || !SameEnd(a.endsAtMs, b.endsAtMs))
            return true;
    }
    return false;
}

} // namespace tarvik
