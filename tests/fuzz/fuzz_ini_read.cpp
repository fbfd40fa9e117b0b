// The INI reader on arbitrary file bytes: any byte-order mark, encoding, line breaks, names.
// The first byte picks the key to look up: one of the six, or a name taken from the next bytes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Settings.h"
#include "ini/ProfileEncoding.h"
#include "ini/ProfileText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string key;
    if (data[0] % 8 < tarvik::kSettingsKeys.size()) {
        key = tarvik::kSettingsKeys[data[0] % 8].name;
    } else {
        const std::size_t length = std::min<std::size_t>(data[0] % 16, input.size());
        key = input.substr(0, length);
        input.remove_prefix(length);
    }
    const tarvik::ProfileBytes file = tarvik::DecodeProfile(input);
    // Decoding loses nothing, and decoding in pieces gives the same text.
    if (tarvik::EncodeProfile(file) != input)
        std::abort();
    tarvik::ProfileDecoder decoder;
    std::string pieces;
    for (std::size_t at = 0; at < input.size(); at += 5)
        pieces += decoder.Decode(input.substr(at, 5));
    if (pieces + decoder.Finish() != file.text)
        std::abort();
    for (std::string_view section : {std::string_view("main"), std::string_view(key)}) {
        const auto value = tarvik::FindProfileValue(file.text, section, key);
        if (value && value->size() > 4 * tarvik::kMaxValueChars)
            std::abort();
    }
    return 0;
}
