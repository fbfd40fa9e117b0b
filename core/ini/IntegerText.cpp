/*
 * Turns text into a signed 32-bit integer without exceptions or shared state. ParseInteger strips
 * spaces and a sign, lets the prefix choose between the hexadecimal and decimal parser, and
 * applies the sign last; StrToIntDef replaces a refusal with the caller's fallback.
 */
#include "ini/IntegerText.h"

namespace tarvik {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Length of the hexadecimal prefix at the start of `text`, or 0 when there is none.
std::size_t HexPrefixLength(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X"))
        return 2;
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        return 1;
    return 0;
}

std::optional<std::uint32_t> ParseHex(std::string_view digits) {
    // A bare prefix such as "$" or "0x" ends up here with no digits and is refused.
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(d);
        // Checking after each digit keeps the 64-bit value from overflowing on long input. Leading
        // zeros cost nothing: "$0000000001" is 1, while "$100000000" is refused at its ninth
        // digit.
        if (value > 0xFFFFFFFFull)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// The magnitude of a decimal number, refusing anything beyond `limit`.
std::optional<std::uint32_t> ParseDecimal(std::string_view digits, std::uint32_t limit) {
    if (digits.empty())
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // The limit depends on the sign: 2147483648 is accepted after a minus and refused without
        // one.
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
    // Only spaces before the sign are skipped. A tab, a space after the sign or a trailing space
    // makes the text no number.
    while (text.starts_with(' '))
        text.remove_prefix(1);
    bool negative = false;
    if (text.starts_with('+') || text.starts_with('-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::optional<std::uint32_t> magnitude;
    if (const std::size_t prefix = HexPrefixLength(text); prefix > 0)
        magnitude = ParseHex(text.substr(prefix));
    else
        magnitude = ParseDecimal(text, negative ? 0x80000000u : 0x7FFFFFFFu);
    if (!magnitude)
        return std::nullopt;
    // Unsigned arithmetic keeps the 32-bit pattern: -$80000000 stays the lowest value.
    const std::uint32_t bits = negative ? 0u - *magnitude : *magnitude;
    // Hexadecimal is taken as a bit pattern, so "$FFFFFFFF" gives -1 and "-$FFFFFFFF" gives 1.
    return static_cast<std::int32_t>(bits);
}

std::int32_t StrToIntDef(std::string_view text, std::int32_t fallback) {
    return ParseInteger(text).value_or(fallback);
}

} // namespace tarvik
