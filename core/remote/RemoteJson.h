// The remote's JSON: the state as it is sent, and the two bodies it takes, {"seconds": N} and
// {"code": "123456"}, read strictly (one member, nothing else).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "remote/RemoteState.h"

namespace tarvik {

/// `text` as a JSON string, quotes included: the quote, the backslash and every control
/// character escaped, U+2028 and U+2029 too (a script that took the text as its own would end a
/// line there); every other byte as it is (the texts are UTF-8).
std::string JsonString(std::string_view text);

/// The state as an object: phase, remaining, over, duration, text, title, colour ("#RRGGBB"),
/// ends_at (null when it does not run), now, and with an exam board its rows (each name,
/// ends_at, remaining, ended).
std::string StateJson(const RemoteState& state);

/// The number N of a body `{"seconds": N}` (whitespace around the parts allowed), when it is
/// that and N is a whole number of at most nine digits without a sign; else nullopt.
std::optional<std::int64_t> SecondsOfBody(std::string_view body);

/// The text of a body `{"code": "TEXT"}`, when it is that and TEXT holds at most 16 printable
/// ASCII characters without escapes; else nullopt.
std::optional<std::string> CodeOfBody(std::string_view body);

/// `{"token":"TOKEN"}`, the pairing's answer; `{"error":"TEXT"}`, a refusal's.
std::string TokenJson(std::string_view token);
std::string ErrorJson(std::string_view text);

} // namespace tarvik
