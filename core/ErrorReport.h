// The texts of the box that reports an error no handler dealt with.
#pragma once

#include <string>
#include <string_view>

#include "ini/AtomicFile.h"

namespace tarvik {

/// The message with a full stop added, unless it is empty or ends in "." or a lower character.
std::string ErrorBoxText(std::string_view message);

/// The application's title from the executable's file name: the part before its first full stop,
/// every letter after the first in lower case ("TARVIK.EXE" gives "Tarvik").
std::string ApplicationTitle(std::string_view executableFileName);

/// What the box at start says of a config.ini that is there but could not be read (`why`, one of
/// FileRead's failures): that the design's values are used, that OK in the settings will write
/// over the file, and its path, last (so that the box's full stop follows the path, as in
/// "Unable to write to <path>").
std::string UnreadConfigText(FileRead why, std::string_view path);

/// What the box at start says of the exam file that the command line named and that could not
/// be read (`why`, Missing or one of FileRead's failures): that Tarvik starts from config.ini's
/// settings instead, and its path, last.
std::string UnreadExamText(FileRead why, std::string_view path);

} // namespace tarvik
