#include "Pairing.h"

#include <array>

#include "remote/RemoteAccess.h"
#include "remote/SystemRandom.h"

namespace tarvik {

Pairing::Pairing(Clock clock, std::function<std::string()> makeCode)
    : clock_(std::move(clock)), makeCode_(makeCode ? std::move(makeCode) : RandomCode) {}

std::string Pairing::Issue() {
    code_ = makeCode_();
    issuedAt_ = clock_();
    return *code_;
}

std::optional<std::string> Pairing::Current() const {
    if (code_ && clock_() - issuedAt_ < kValid)
        return code_;
    return std::nullopt;
}

PairingResult Pairing::Exchange(const std::string& code) {
    const auto now = clock_();
    if (closedAt_) {
        if (now - *closedAt_ < kClosed)
            return PairingResult::Closed;
        closedAt_.reset();
        wrong_ = 0;
    }
    const std::optional<std::string> valid = Current();
    if (valid && SameSecret(code, *valid)) {
        code_.reset();
        wrong_ = 0;
        return PairingResult::Paired;
    }
    if (++wrong_ >= kWrongCodes)
        closedAt_ = now;
    return PairingResult::Wrong;
}

void Pairing::Withdraw() {
    code_.reset();
}

std::string Pairing::RandomCode() {
    // 2^32 - (2^32 mod 10^6) values map evenly onto the million codes; the rest are drawn again.
    constexpr std::uint32_t kCodes = 1000000;
    constexpr std::uint32_t kEven = 0xFFFFFFFFu - 0xFFFFFFFFu % kCodes;
    std::uint32_t value = 0;
    do {
        std::array<unsigned char, 4> bytes{};
        SystemRandomBytes(bytes.data(), bytes.size());
        value = static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
                static_cast<std::uint32_t>(bytes[2]) << 16 |
                static_cast<std::uint32_t>(bytes[3]) << 24;
    } while (value >= kEven);
    std::string code = std::to_string(value % kCodes);
    return std::string(6 - code.size(), '0') + code;
}

} // namespace tarvik
