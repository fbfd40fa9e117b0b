// The two small text rules that the fields' readers share: the blanks (spaces and tabs) at either
// end of a field, and ASCII letters compared without their case (header names, host names).
#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace tarvik {

/// `text` without the spaces and tabs at either end.
inline std::string_view TrimBlanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

/// Whether `a` and `b` are the same but for the case of their ASCII letters.
inline bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace tarvik
