#include "ini/ProfileText.h"

#include <algorithm>

namespace tarvik {
namespace {

// As the system's own profile reader trims: vertical tab and form feed too, and Ctrl-Z, the old
// end-of-file mark that DOS editors leave after the last line. A no-break space is text.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\x1A';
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

// Where a key sits in the first section of its name, as far as the walk got.
struct Location {
    std::string_view newline; // the text's first line break, once seen
    bool sectionFound = false;
    std::size_t afterLastEntry = 0; // end of the section's last non-blank line
    bool lastLineBroken = true;     // that line ends with a line break
    bool endsBlank = true;          // the text's last line is blank (or there is none)
    std::optional<ProfileLine> keyLine;
    std::string keyName; // as the file spells it
};

Location Locate(std::string_view text, std::string_view section, std::string_view key) {
    Location where;
    FirstSection first(section);
    auto take = [&](const ProfileLine& line) {
        if (where.newline.empty() && line.end > line.contentEnd)
            where.newline = text.substr(line.contentEnd, line.end - line.contentEnd);
        where.endsBlank = line.kind == LineKind::Blank;
        switch (first.Take(line)) {
        case FirstSection::Where::After:
            return false;
        case FirstSection::Where::Before:
            return true;
        case FirstSection::Where::Header:
            where.sectionFound = true;
            break;
        case FirstSection::Where::Inside:
            if (line.kind == LineKind::Blank)
                return true;
            if (line.kind == LineKind::Entry && SameName(line.name, key)) {
                where.keyLine = line;
                where.keyName = line.name;
                return false;
            }
            break;
        }
        where.afterLastEntry = line.end;
        where.lastLineBroken = line.end > line.contentEnd;
        return true;
    };
    ProfileLines lines;
    if (lines.Feed(text, take))
        lines.Finish(take);
    return where;
}

} // namespace

void Interpret(std::string_view content, ProfileLine& line) {
    content = Trim(content.substr(0, content.find('\0')));
    line.name = {};
    line.value.reset();
    if (content.empty()) {
        line.kind = LineKind::Blank;
        return;
    }
    if (content.front() == ';') {
        line.kind = LineKind::Comment;
        return;
    }
    if (content.front() == '[') {
        const std::size_t close = content.rfind(']');
        if (close != std::string_view::npos && close > 0) {
            line.kind = LineKind::Section;
            line.name = Trim(content.substr(1, close - 1));
            return;
        }
    }
    line.kind = LineKind::Entry;
    const std::size_t eq = content.find('=');
    if (eq == std::string_view::npos) {
        line.name = content;
        return;
    }
    line.name = Trim(content.substr(0, eq));
    line.value = Trim(content.substr(eq + 1));
}

FirstSection::FirstSection(std::string_view name) : name_(name) {}

FirstSection::Where FirstSection::Take(const ProfileLine& line) {
    if (after_)
        return Where::After;
    if (line.kind == LineKind::Section) {
        if (inside_) {
            after_ = true;
            return Where::After;
        }
        inside_ = SameName(line.name, name_);
        return inside_ ? Where::Header : Where::Before;
    }
    return inside_ ? Where::Inside : Where::Before;
}

ProfileLookup::ProfileLookup(std::string_view section, const std::vector<std::string_view>& keys)
    : section_(section), keys_(keys.begin(), keys.end()), known_(keys.size()), values_(keys.size()),
      open_(keys.size()) {}

bool ProfileLookup::Take(const ProfileLine& line) {
    if (open_ == 0)
        return false;
    const FirstSection::Where where = section_.Take(line);
    if (where == FirstSection::Where::After) {
        open_ = 0;
        return false;
    }
    if (where != FirstSection::Where::Inside || line.kind != LineKind::Entry)
        return true;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (known_[i] || !SameName(line.name, keys_[i]))
            continue;
        known_[i] = true; // the first line of that name counts, with or without a value
        --open_;
        if (line.value)
            values_[i] = std::string(CutChars(Unquote(*line.value), kMaxValueChars));
    }
    return open_ > 0;
}

std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key) {
    ProfileLookup lookup(section, {key});
    ProfileLines lines;
    auto take = [&](const ProfileLine& line) { return lookup.Take(line); };
    if (lines.Feed(text, take))
        lines.Finish(take);
    return lookup.Values().front();
}

std::string QuotedProfileValue(std::string_view value) {
    const bool quoted = Unquote(value).size() != value.size();
    const bool blankEnd = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
    return quoted || blankEnd ? "\"" + std::string(value) + "\"" : std::string(value);
}

bool HasProfileSection(std::string_view text, std::string_view section) {
    FirstSection first(section);
    bool found = false;
    ProfileLines lines;
    auto take = [&](const ProfileLine& line) {
        found = first.Take(line) == FirstSection::Where::Header;
        return !found;
    };
    if (lines.Feed(text, take))
        lines.Finish(take);
    return found;
}

std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value, std::string_view newline) {
    const Location where = Locate(text, section, key);
    const std::string_view nl = where.newline.empty() ? newline : where.newline;
    std::string out(text);
    if (where.keyLine) {
        // Keep the name as the file spells it; replace the rest of the line's text.
        const ProfileLine& line = *where.keyLine;
        out.replace(line.begin, line.contentEnd - line.begin,
                    where.keyName + "=" + std::string(value));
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
