#include "RemoteAccess.h"

#include <algorithm>
#include <charconv>

#include "Blanks.h"

namespace tarvik {
namespace {

// Splits a Host header into its name (an IPv6 address without its brackets) and its port text
// ("" when none); false when it is not of that form.
bool SplitHost(std::string_view host, std::string_view& name, std::string_view& port) {
    port = {};
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos)
            return false;
        name = host.substr(1, close - 1);
        const std::string_view rest = host.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':')
                return false;
            port = rest.substr(1);
        }
        return !name.empty();
    }
    const std::size_t colon = host.find(':');
    name = host.substr(0, colon);
    if (colon != std::string_view::npos) {
        port = host.substr(colon + 1);
        if (port.find(':') != std::string_view::npos)
            return false; // an IPv6 address without brackets
    }
    return !name.empty();
}

} // namespace

bool HostAllowed(std::string_view host, const MachineNames& machine) {
    std::string_view name;
    std::string_view port;
    if (!SplitHost(host, name, port))
        return false;
    if (!port.empty() || host.back() == ':') {
        unsigned number = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
        if (port.empty() || error != std::errc() || end != port.data() + port.size() ||
            number != machine.port)
            return false;
    }
    // A name written with its root's dot ("localhost.") is the same name.
    if (name.size() > 1 && name.back() == '.')
        name.remove_suffix(1);
    return std::any_of(machine.names.begin(), machine.names.end(),
                       [&](const std::string& known) { return SameLetters(known, name); });
}

bool OriginAllowed(const std::optional<std::string>& origin, std::string_view host) {
    if (!origin)
        return true;
    constexpr std::string_view kScheme = "http://";
    return origin->size() == kScheme.size() + host.size() &&
           SameLetters(std::string_view(*origin).substr(0, kScheme.size()), kScheme) &&
           SameLetters(std::string_view(*origin).substr(kScheme.size()), host);
}

bool SameSecret(std::string_view a, std::string_view b) {
    // Every byte of the longer is looked at whatever differs first.
    const std::size_t length = std::max(a.size(), b.size());
    unsigned difference = a.size() == b.size() ? 0u : 1u;
    for (std::size_t i = 0; i < length; ++i) {
        const auto x = static_cast<unsigned char>(i < a.size() ? a[i] : 0);
        const auto y = static_cast<unsigned char>(i < b.size() ? b[i] : 0);
        difference |= static_cast<unsigned>(x ^ y);
    }
    return difference == 0;
}

Grant GrantOf(std::string_view token, const RemoteTokens& tokens) {
    if (token.empty())
        return Grant::None;
    // Both compared, so that which one matched takes no other time.
    const bool control = !tokens.control.empty() && SameSecret(token, tokens.control);
    const bool view = !tokens.view.empty() && SameSecret(token, tokens.view);
    return control ? Grant::Control : view ? Grant::View : Grant::None;
}

std::string_view BearerToken(const std::optional<std::string>& authorization) {
    if (!authorization)
        return {};
    std::string_view text = *authorization;
    constexpr std::string_view kScheme = "Bearer ";
    if (text.size() <= kScheme.size() || !SameLetters(text.substr(0, kScheme.size()), kScheme))
        return {};
    text.remove_prefix(kScheme.size());
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

} // namespace tarvik
