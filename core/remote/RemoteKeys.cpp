#include "remote/RemoteKeys.h"

#include <array>
#include <cstdint>

#include "Settings.h"
#include "remote/SystemRandom.h"

namespace tarvik {
namespace {

bool Base64Url(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

bool Digit(char c) {
    return c >= '0' && c <= '9';
}

bool HexDigit(char c) {
    return Digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Four decimal numbers 0 to 255, dot-separated, without leading zeros (which some readers take
// for octal).
bool Ipv4(std::string_view text) {
    int parts = 0;
    while (true) {
        std::size_t digits = 0;
        int value = 0;
        while (digits < text.size() && Digit(text[digits]))
            value = value * 10 + (text[digits++] - '0');
        if (digits == 0 || digits > 3 || value > 255 || (digits > 1 && text[0] == '0'))
            return false;
        text.remove_prefix(digits);
        if (++parts == 4)
            return text.empty();
        if (text.empty() || text.front() != '.')
            return false;
        text.remove_prefix(1);
    }
}

bool Ipv6(std::string_view text) {
    int groups = 0;
    bool elided = false;
    if (text.substr(0, 2) == "::") {
        elided = true;
        text.remove_prefix(2);
    }
    while (!text.empty()) {
        // A last part in dotted decimal takes two groups' room.
        if (text.find(':') == std::string_view::npos && text.find('.') != std::string_view::npos) {
            if (!Ipv4(text))
                return false;
            groups += 2;
            text = {};
            break;
        }
        std::size_t digits = 0;
        while (digits < text.size() && HexDigit(text[digits]))
            ++digits;
        if (digits == 0 || digits > 4)
            return false;
        ++groups;
        text.remove_prefix(digits);
        if (text.empty())
            break;
        if (text.front() != ':')
            return false;
        text.remove_prefix(1);
        if (!text.empty() && text.front() == ':') {
            if (elided)
                return false;
            elided = true;
            text.remove_prefix(1);
        } else if (text.empty()) {
            return false; // a single colon at the end
        }
    }
    return elided ? groups <= 7 : groups == 8;
}

} // namespace

bool WellFormedToken(std::string_view text) {
    if (text.size() < kShortestToken)
        return false;
    for (const char c : text)
        if (!Base64Url(c))
            return false;
    return true;
}

bool WellFormedBind(std::string_view text) {
    return text.empty() || Ipv4(text) || Ipv6(text);
}

std::string MakeToken() {
    constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::array<unsigned char, 16> bytes{};
    SystemRandomBytes(bytes.data(), bytes.size());
    std::string token;
    std::uint32_t bits = 0;
    int held = 0;
    for (const unsigned char byte : bytes) {
        bits = bits << 8 | byte;
        held += 8;
        while (held >= 6) {
            held -= 6;
            token += kAlphabet[(bits >> held) & 63u];
        }
    }
    if (held > 0)
        token += kAlphabet[(bits << (6 - held)) & 63u];
    return token;
}

bool EnsureTokens(Settings& settings) {
    bool made = false;
    if (!WellFormedToken(settings.ControlToken)) {
        settings.ControlToken = MakeToken();
        made = true;
    }
    // The view token must not open the commands.
    if (!WellFormedToken(settings.ViewToken) || settings.ViewToken == settings.ControlToken) {
        settings.ViewToken = MakeToken();
        made = true;
    }
    return made;
}

} // namespace tarvik
