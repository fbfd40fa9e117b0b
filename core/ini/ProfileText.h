// The lines of an INI file's text as readers and updates see them, one key looked up or updated.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

/// The longest value a read returns, in characters; longer values are cut.
inline constexpr std::size_t kMaxValueChars = 2047;
/// Lines longer than this are passed over (as if blank) by reads and updates alike, so that
/// reading any file takes bounded memory. No key of this program comes near it.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

enum class LineKind { Blank, Comment, Section, Entry };

/// One line of an INI text: where it stands in the whole text, and what it means.
struct ProfileLine {
    std::size_t begin = 0;      // its first byte
    std::size_t contentEnd = 0; // where its line break begins
    std::size_t end = 0;        // past its line break
    LineKind kind = LineKind::Blank;
    std::string_view name;                 // a section's or key's name, trimmed
    std::optional<std::string_view> value; // after "=", trimmed; nothing without "="
};

/// What a line's text (without its line break) means: a NUL ends it; blanks (space, tab,
/// vertical tab, form feed, Ctrl-Z) around names and values are passed over; ";" starts a comment.
void Interpret(std::string_view content, ProfileLine& line);

/// Walks a text line by line, also when it arrives in pieces: lines end at CR, LF or CRLF, a CR
/// at the end of one piece and an LF at the start of the next making one line break. A line
/// longer than kMaxLineBytes is handed on as blank, so that memory stays bounded. The views of
/// a line are valid while the callback runs.
class ProfileLines {
public:
    /// Calls `line` for each line that `piece` completes; stops early, returning false, when
    /// `line` returns false.
    template <typename OnLine> bool Feed(std::string_view piece, OnLine&& line);
    /// Hands over the last line, when the text does not end with a line break.
    template <typename OnLine> void Finish(OnLine&& line);

private:
    template <typename OnLine> bool Emit(OnLine&& line);

    std::string pending_; // the current line's text so far
    bool overlong_ = false;
    bool held_ = false; // a line ended by a CR at the end of the last piece, not yet handed on
    std::size_t offset_ = 0, begin_ = 0, contentEnd_ = 0;
};

template <typename OnLine> bool ProfileLines::Emit(OnLine&& line) {
    ProfileLine l;
    if (!overlong_)
        Interpret(pending_, l);
    l.begin = begin_;
    l.contentEnd = contentEnd_;
    l.end = offset_;
    const bool more = line(static_cast<const ProfileLine&>(l));
    pending_.clear();
    overlong_ = false;
    begin_ = offset_;
    return more;
}

template <typename OnLine> bool ProfileLines::Feed(std::string_view piece, OnLine&& line) {
    while (!piece.empty()) {
        if (held_) {
            held_ = false;
            if (piece.front() == '\n') {
                piece.remove_prefix(1);
                ++offset_;
            }
            if (!Emit(line))
                return false;
            continue;
        }
        const std::size_t stop = piece.find_first_of("\r\n");
        const std::string_view part = piece.substr(0, stop);
        if (!overlong_ && pending_.size() + part.size() <= kMaxLineBytes) {
            pending_.append(part);
        } else if (!overlong_) {
            overlong_ = true;
            pending_.clear();
            pending_.shrink_to_fit();
        }
        offset_ += part.size();
        if (stop == std::string_view::npos)
            return true;
        contentEnd_ = offset_;
        const bool cr = piece[stop] == '\r';
        piece.remove_prefix(stop + 1);
        ++offset_;
        if (cr && piece.empty()) {
            held_ = true; // the next piece may begin with this break's LF
            return true;
        }
        if (cr && piece.front() == '\n') {
            piece.remove_prefix(1);
            ++offset_;
        }
        if (!Emit(line))
            return false;
    }
    return true;
}

template <typename OnLine> void ProfileLines::Finish(OnLine&& line) {
    if (!held_ && begin_ == offset_)
        return;
    if (!held_)
        contentEnd_ = offset_;
    held_ = false;
    Emit(line);
}

/// Follows a text's lines to the first section of one name (compared without regard to ASCII
/// case): only that section counts.
class FirstSection {
public:
    enum class Where { Before, Header, Inside, After };

    explicit FirstSection(std::string_view name);
    /// Where `line` stands: before that section, its header line, inside it, or past its end.
    Where Take(const ProfileLine& line);

private:
    std::string name_;
    bool inside_ = false, after_ = false;
};

/// Looks up several keys of one section in one walk over the text; the first line of a key's
/// name counts.
class ProfileLookup {
public:
    ProfileLookup(std::string_view section, const std::vector<std::string_view>& keys);

    /// Takes the next line. Returns false once every answer is known and no further line can
    /// change it.
    bool Take(const ProfileLine& line);
    /// Each key's value so far (see FindProfileValue).
    const std::vector<std::optional<std::string>>& Values() const { return values_; }

private:
    FirstSection section_;
    std::vector<std::string> keys_;
    std::vector<bool> known_;
    std::vector<std::optional<std::string>> values_;
    std::size_t open_;
};

/// The value of `key` in the first section named `section` (names compared without regard to
/// ASCII case), with one matching pair of quotes removed and cut to kMaxValueChars. Nothing
/// when the key is missing or its line has no "=".
std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key);

/// `value` as a key's line is to hold it so that FindProfileValue, and the platform's reader,
/// give it back: in one more pair of double quotes when it begins and ends with the same quote
/// (which a read takes away) or begins or ends with a blank (which a read trims); else as it is.
/// A value is one line: it must hold no line break or NUL, which no quoting protects.
std::string QuotedProfileValue(std::string_view value);

/// Whether `text` has a section named `section` (compared without regard to ASCII case).
bool HasProfileSection(std::string_view text, std::string_view section);

/// `text` with `key` set to `value` in the first section named `section`: the key's line is
/// rewritten in place, or a line is added after the section's last entry, or the section is added
/// at the end. Added lines end with the text's own line break, or `newline` when it has none.
std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value, std::string_view newline);

} // namespace tarvik
