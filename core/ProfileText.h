// Looking up and updating one key in the text of an INI file, leaving every other byte alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

/// The longest value a read returns, in characters; longer values are cut.
inline constexpr std::size_t kMaxValueChars = 2047;
/// Lines longer than this are passed over by reads (as if blank), so that reading any file takes
/// bounded memory. No key of this program comes near it.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

/// Looks for one key, fed the text a line at a time, so that a file need not be held whole.
class ProfileLookup {
public:
    ProfileLookup(std::string_view section, std::string_view key);

    /// Takes the next line, without its line break. Returns false once the answer is known and
    /// no further line can change it.
    bool Take(std::string_view line);
    /// The value found so far (see FindProfileValue).
    const std::optional<std::string>& Value() const { return value_; }

private:
    std::string section_, key_;
    bool inside_ = false, done_ = false;
    std::optional<std::string> value_;
};

/// The value of `key` in the first section named `section` (names compared without regard to
/// ASCII case), with surrounding blanks and one matching pair of quotes removed and cut to
/// kMaxValueChars. Nothing when the key is missing or its line has no "=".
/// Reads the same way ProfileLookup does through a LineSplitter of kMaxLineBytes.
std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key);

/// Splits text into lines at CR, LF or CRLF, also when it arrives in pieces: a CR at the end of
/// one piece and an LF at the start of the next make one line break. Lines longer than
/// `maxLine` bytes are passed on as empty, so that memory stays bounded.
class LineSplitter {
public:
    explicit LineSplitter(std::size_t maxLine) : maxLine_(maxLine) {}
    /// Calls `line` for each line that `piece` completes; stops early when it returns false.
    template <typename OnLine> bool Feed(std::string_view piece, OnLine&& line);
    /// Hands over a last line without a line break.
    template <typename OnLine> void Finish(OnLine&& line) {
        if (!pending_.empty() || overlong_)
            line(std::string_view(overlong_ ? std::string_view() : std::string_view(pending_)));
        pending_.clear();
        overlong_ = false;
    }

private:
    std::size_t maxLine_;
    std::string pending_;
    bool overlong_ = false, afterCr_ = false;
};

template <typename OnLine> bool LineSplitter::Feed(std::string_view piece, OnLine&& line) {
    while (!piece.empty()) {
        if (afterCr_ && piece.front() == '\n')
            piece.remove_prefix(1);
        afterCr_ = false;
        const std::size_t stop = piece.find_first_of("\r\n");
        const std::string_view part = piece.substr(0, stop);
        if (!overlong_ && pending_.size() + part.size() <= maxLine_) {
            pending_.append(part);
        } else if (!overlong_) {
            overlong_ = true;
            pending_.clear();
            pending_.shrink_to_fit();
        }
        if (stop == std::string_view::npos)
            return true;
        afterCr_ = piece[stop] == '\r';
        piece.remove_prefix(stop + 1);
        const bool more = line(overlong_ ? std::string_view() : std::string_view(pending_));
        pending_.clear();
        overlong_ = false;
        if (!more)
            return false;
    }
    return true;
}

/// `text` with `key` set to `value` in the first section named `section`: the key's line is
/// rewritten in place, or a line is added after the section's last entry, or the section is added
/// at the end. Added lines end with the text's own line break, or `newline` when it has none.
std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value, std::string_view newline);

} // namespace tarvik
