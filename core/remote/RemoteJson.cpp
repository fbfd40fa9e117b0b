#include "RemoteJson.h"

#include <cstdio>

namespace tarvik {
namespace {

bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

void SkipSpace(std::string_view& text) {
    while (!text.empty() && Space(text.front()))
        text.remove_prefix(1);
}

bool Take(std::string_view& text, std::string_view part) {
    SkipSpace(text);
    if (text.substr(0, part.size()) != part)
        return false;
    text.remove_prefix(part.size());
    return true;
}

// The value of the one member `key` of the object `body`: its text as it stands (a number's
// digits, or a string's characters between its quotes), with `quoted` whether it was a string.
std::optional<std::string_view> OneMember(std::string_view body, std::string_view key,
                                          bool& quoted) {
    if (!Take(body, "{") || !Take(body, "\"") || body.substr(0, key.size()) != key)
        return std::nullopt;
    body.remove_prefix(key.size());
    if (!Take(body, "\"") || !Take(body, ":"))
        return std::nullopt;
    SkipSpace(body);
    std::string_view value;
    quoted = !body.empty() && body.front() == '"';
    if (quoted) {
        body.remove_prefix(1);
        const std::size_t close = body.find('"');
        if (close == std::string_view::npos)
            return std::nullopt;
        value = body.substr(0, close);
        body.remove_prefix(close + 1);
    } else {
        std::size_t end = 0;
        while (end < body.size() && body[end] >= '0' && body[end] <= '9')
            ++end;
        value = body.substr(0, end);
        body.remove_prefix(end);
    }
    if (!Take(body, "}"))
        return std::nullopt;
    SkipSpace(body);
    if (!body.empty())
        return std::nullopt;
    return value;
}

std::string Colour(std::uint32_t bgr) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", bgr & 0xFFu, (bgr >> 8) & 0xFFu,
                  (bgr >> 16) & 0xFFu);
    return text;
}

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

} // namespace

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04X", c);
            out += escape;
        } else if (c == 0xE2 && i + 2 < text.size() && text[i + 1] == '\x80' &&
                   (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
            out += text[i + 2] == '\xA8' ? "\\u2028" : "\\u2029";
            i += 2;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string StateJson(const RemoteState& state) {
    std::string out = "{\"phase\":" + JsonString(state.phase);
    out += ",\"remaining\":" + Number(state.remaining);
    out += ",\"over\":" + Number(state.over);
    out += ",\"duration\":" + Number(state.duration);
    out += ",\"text\":" + JsonString(state.text);
    out += ",\"title\":" + JsonString(state.title);
    out += ",\"colour\":" + JsonString(Colour(state.colour));
    out += ",\"ends_at\":" + (state.endsAtMs ? Number(*state.endsAtMs) : std::string("null"));
    out += ",\"now\":" + Number(state.nowMs);
    if (state.exam) {
        out += ",\"rows\":[";
        for (std::size_t i = 0; i < state.rows.size(); ++i) {
            const RemoteRow& row = state.rows[i];
            out += i ? ",{" : "{";
            out += "\"name\":" + JsonString(row.name);
            out += ",\"ends_at\":" + Number(row.endsAtMs);
            out += ",\"remaining\":" + Number(row.remaining);
            out += std::string(",\"ended\":") + (row.ended ? "true" : "false") + "}";
        }
        out += "]";
    }
    return out + "}";
}

std::optional<std::int64_t> SecondsOfBody(std::string_view body) {
    bool quoted = false;
    const auto value = OneMember(body, "seconds", quoted);
    if (!value || quoted || value->empty() || value->size() > 9)
        return std::nullopt;
    std::int64_t n = 0;
    for (const char c : *value)
        n = n * 10 + (c - '0');
    return n;
}

std::optional<std::string> CodeOfBody(std::string_view body) {
    bool quoted = false;
    const auto value = OneMember(body, "code", quoted);
    if (!value || !quoted || value->size() > 16)
        return std::nullopt;
    for (const char c : *value)
        if (c < 0x20 || c > 0x7E || c == '\\')
            return std::nullopt;
    return std::string(*value);
}

std::string TokenJson(std::string_view token) {
    return "{\"token\":" + JsonString(token) + "}";
}

std::string ErrorJson(std::string_view text) {
    return "{\"error\":" + JsonString(text) + "}";
}

} // namespace tarvik
