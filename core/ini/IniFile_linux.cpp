/*
 * Supplies LF as the line break for text that has none yet.
 */
#include "ini/IniFile.h"

namespace tarvik {

std::string_view NativeNewline() {
    return "\n";
}

} // namespace tarvik
