#include "ProfileText.h"

#include <algorithm>

namespace tarvik {
namespace {

// As the system's own profile reader trims: vertical tab and form feed too. A no-break space is
// text.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

bool SameName(std::string_view a, std::string_view b) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// One physical line: [begin, contentEnd) is its text, [contentEnd, end) its line break.
struct Line {
    std::size_t begin;
    std::size_t contentEnd;
    std::size_t end;
};

// Splits at CR, LF or CRLF. Returns false once the text is used up.
bool NextLine(std::string_view text, std::size_t from, Line& line) {
    if (from >= text.size())
        return false;
    std::size_t stop = text.find_first_of("\r\n", from);
    if (stop == std::string_view::npos) {
        line = {from, text.size(), text.size()};
        return true;
    }
    std::size_t end = stop + 1;
    if (text[stop] == '\r' && end < text.size() && text[end] == '\n')
        ++end;
    line = {from, stop, end};
    return true;
}

enum class LineKind { Blank, Comment, Section, Entry };

// What a line means to a reader; a NUL ends the line's text.
struct Meaning {
    LineKind kind = LineKind::Blank;
    std::string_view name;                 // section or key name, trimmed
    std::optional<std::string_view> value; // after "=", trimmed; nothing without "="
};

Meaning Interpret(std::string_view content) {
    content = content.substr(0, content.find('\0'));
    content = Trim(content);
    if (content.empty())
        return {};
    if (content.front() == ';')
        return {LineKind::Comment, {}, {}};
    if (content.front() == '[') {
        const std::size_t close = content.rfind(']');
        if (close != std::string_view::npos && close > 0)
            return {LineKind::Section, Trim(content.substr(1, close - 1)), {}};
    }
    const std::size_t eq = content.find('=');
    if (eq == std::string_view::npos)
        return {LineKind::Entry, content, std::nullopt};
    return {LineKind::Entry, Trim(content.substr(0, eq)), Trim(content.substr(eq + 1))};
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Cuts UTF-8 text after `limit` characters (a byte that is not a continuation byte starts one).
std::string_view CutChars(std::string_view v, std::size_t limit) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if ((static_cast<unsigned char>(v[i]) & 0xC0) != 0x80 && chars++ == limit)
            return v.substr(0, i);
    }
    return v;
}

std::string_view DetectNewline(std::string_view text, std::string_view fallback) {
    const std::size_t stop = text.find_first_of("\r\n");
    if (stop == std::string_view::npos)
        return fallback;
    if (text[stop] == '\r')
        return stop + 1 < text.size() && text[stop + 1] == '\n' ? "\r\n" : "\r";
    return "\n";
}

// Where a key sits in the first section of its name, as far as the scan got.
struct Location {
    bool sectionFound = false;
    std::size_t afterLastEntry = 0; // end of the section's last non-blank line
    bool lastLineBroken = true;     // that line ends with a line break
    bool endsBlank = true;          // the text's last line is blank (or there is none)
    std::optional<Line> keyLine;
};

Location Locate(std::string_view text, std::string_view section, std::string_view key) {
    Location where;
    bool inside = false;
    Line line{};
    for (std::size_t pos = 0; NextLine(text, pos, line); pos = line.end) {
        const Meaning m = Interpret(text.substr(line.begin, line.contentEnd - line.begin));
        where.endsBlank = m.kind == LineKind::Blank;
        if (m.kind == LineKind::Section) {
            if (inside)
                break; // only the first section of that name counts
            inside = SameName(m.name, section);
            where.sectionFound = inside;
        } else if (!inside || m.kind == LineKind::Blank) {
            continue;
        } else if (m.kind == LineKind::Entry && SameName(m.name, key)) {
            where.keyLine = line;
            return where;
        }
        where.afterLastEntry = line.end;
        where.lastLineBroken = line.end > line.contentEnd;
    }
    return where;
}

} // namespace

ProfileLookup::ProfileLookup(std::string_view section, std::string_view key)
    : section_(section), key_(key) {}

bool ProfileLookup::Take(std::string_view line) {
    if (done_)
        return false;
    const Meaning m = Interpret(line);
    if (m.kind == LineKind::Section) {
        if (inside_)
            return !(done_ = true); // only the first section of that name counts
        inside_ = SameName(m.name, section_);
    } else if (inside_ && m.kind == LineKind::Entry && SameName(m.name, key_)) {
        if (m.value)
            value_ = std::string(CutChars(Unquote(*m.value), kMaxValueChars));
        return !(done_ = true); // the first key of that name counts
    }
    return true;
}

std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key) {
    ProfileLookup lookup(section, key);
    LineSplitter lines(kMaxLineBytes);
    auto take = [&](std::string_view line) { return lookup.Take(line); };
    if (lines.Feed(text, take))
        lines.Finish(take);
    return lookup.Value();
}

std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value, std::string_view newline) {
    const std::string_view nl = DetectNewline(text, newline);
    const Location where = Locate(text, section, key);
    std::string out(text);
    if (where.keyLine) {
        // Keep the name as the file spells it; replace the rest of the line's text.
        const Line& line = *where.keyLine;
        const Meaning m = Interpret(text.substr(line.begin, line.contentEnd - line.begin));
        out.replace(line.begin, line.contentEnd - line.begin,
                    std::string(m.name) + "=" + std::string(value));
        return out;
    }
    const std::string entry = std::string(key) + "=" + std::string(value);
    if (where.sectionFound) {
        // A lone CR before an LF would pair with it and swallow the line that LF ends.
        const bool lfFollows =
            where.afterLastEntry < text.size() && text[where.afterLastEntry] == '\n';
        const std::string_view lineBreak = nl == "\r" && lfFollows ? "\r\n" : nl;
        const std::string insert =
            (where.lastLineBroken ? "" : std::string(nl)) + entry + std::string(lineBreak);
        out.insert(where.afterLastEntry, insert);
        return out;
    }
    if (!out.empty()) {
        if (out.back() != '\n' && out.back() != '\r')
            out += nl;
        if (!where.endsBlank)
            out += nl; // a blank line between sections
    }
    out += "[" + std::string(section) + "]" + std::string(nl) + entry + std::string(nl);
    return out;
}

} // namespace tarvik
