// The texts of the box that reports an error no handler dealt with.
#pragma once

#include <string>
#include <string_view>

namespace tarvik {

/// The message with a full stop added, unless it is empty or ends in "." or a lower character.
std::string ErrorBoxText(std::string_view message);

/// The application's title from the executable's file name: the part before its first full stop,
/// every letter after the first in lower case ("TARVIK.EXE" gives "Tarvik").
std::string ApplicationTitle(std::string_view executableFileName);

} // namespace tarvik
