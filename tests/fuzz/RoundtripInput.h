// How the round-trip fuzzer reads its input, also for the tests that replay its corpus.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Settings.h"

/// A starting text and the writes made to it, in order.
struct RoundtripInput {
    std::string start;
    std::vector<std::pair<std::string, std::string>> writes; // key, value
};

/// The last bytes are the writes, two a write (which key, the value's digits), at most eight and
/// a quarter of the input; the rest is the starting text.
inline RoundtripInput ReadRoundtripInput(std::string_view all) {
    const std::size_t writes = std::min<std::size_t>(all.size() / 4, 8);
    const std::size_t text = all.size() - 2 * writes;
    RoundtripInput input{std::string(all.substr(0, text)), {}};
    for (std::size_t i = 0; i < writes; ++i) {
        const auto pick = static_cast<unsigned char>(all[text + 2 * i]);
        const auto digits = static_cast<unsigned char>(all[text + 2 * i + 1]);
        input.writes.emplace_back(
            std::string(tarvik::kSettingsKeys[pick % tarvik::kSettingsKeys.size()].name),
            (digits & 1 ? "-" : "") + std::to_string(digits * 7919u));
    }
    return input;
}
