// The pairing code: six digits shown on request in the links window, which a phone without a
// camera exchanges once for the control token; valid five minutes, closed for a minute after
// five wrong codes.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tarvik {

/// What an exchange came to.
enum class PairingResult {
    Paired, // the code was right: it is used up
    Wrong,  // no code of that text is valid
    Closed, // five wrong codes came, less than a minute ago: no code is looked at
};

class Pairing {
public:
    using Clock = std::function<std::chrono::milliseconds()>;
    static constexpr std::chrono::minutes kValid{5};
    static constexpr std::chrono::minutes kClosed{1};
    static constexpr int kWrongCodes = 5;

    /// Measures time on `clock` (one that never goes back), and makes codes by `makeCode`
    /// (six random digits when not given).
    explicit Pairing(Clock clock, std::function<std::string()> makeCode = nullptr);

    /// A new code, valid from now, in place of any before it.
    std::string Issue();
    /// The code valid now, if any.
    std::optional<std::string> Current() const;
    /// Exchanges `code`: Paired uses the code up; the fifth Wrong in a row closes the exchange.
    PairingResult Exchange(const std::string& code);
    /// Forgets the code (new tokens were made).
    void Withdraw();

    /// Six decimal digits from the system's source of randomness, each value equally likely.
    static std::string RandomCode();

private:
    Clock clock_;
    std::function<std::string()> makeCode_;
    std::optional<std::string> code_;
    std::chrono::milliseconds issuedAt_{0};
    int wrong_ = 0;
    std::optional<std::chrono::milliseconds> closedAt_;
};

} // namespace tarvik
