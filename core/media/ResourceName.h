// The executable's clips and pictures are named without regard to case.
#pragma once

#include <string>
#include <string_view>

namespace tarvik {

/// The name a clip or picture is stored under for the name it is asked for by: "sec" is SEC.
inline std::string ResourceName(std::string_view name) {
    std::string stored(name);
    for (char& c : stored)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return stored;
}

} // namespace tarvik
