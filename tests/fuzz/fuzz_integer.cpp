// The number rules on arbitrary text: a number read gives the same number when written back in
// decimal, and the Boolean reading agrees with it.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ini/IntegerText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto value = tarvik::ParseInteger(text);
    if (value) {
        if (tarvik::ParseInteger(std::to_string(*value)) != value)
            std::abort();
        if ((tarvik::StrToIntDef(text, 1) != 0) != (*value != 0))
            std::abort();
    } else if (tarvik::StrToIntDef(text, 1) != 1 || tarvik::StrToIntDef(text, 0) != 0) {
        std::abort();
    }
    return 0;
}
