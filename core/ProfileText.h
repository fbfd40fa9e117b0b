// Looking up and updating one key in the text of an INI file, leaving every other byte alone.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

/// The longest value a read returns, in characters; longer values are cut.
inline constexpr std::size_t kMaxValueChars = 2047;

/// The value of `key` in the first section named `section` (names compared without regard to
/// ASCII case), with surrounding blanks and one matching pair of quotes removed and cut to
/// kMaxValueChars. Nothing when the key is missing or its line has no "=".
std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key);

/// `text` with `key` set to `value` in the first section named `section`: the key's line is
/// rewritten in place, or a line is added after the section's last entry, or the section is added
/// at the end. Added lines end with the text's own line break, or `newline` when it has none.
std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value, std::string_view newline);

} // namespace tarvik
