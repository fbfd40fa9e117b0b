// Who may do what through the remote: the Host a request names, the page it comes from (its
// Origin) and the token it carries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

/// What a token lets its bearer do.
enum class Grant {
    None,    // no token, or a wrong one
    View,    // the view token: the state and the events
    Control, // the control token: the commands too
};

/// The names the machine answers to: its addresses ("192.168.1.20", "::1"), its host name, and
/// "localhost"; compared without regard to case.
struct MachineNames {
    std::vector<std::string> names;
    std::uint16_t port = 0;
};

/// The two secrets, as the settings hold them.
struct RemoteTokens {
    std::string control;
    std::string view;
};

/// Whether `host` (a Host header: "name", "name:port", "[v6]" or "[v6]:port") names the
/// machine: one of `machine`'s names, and when a port is given, the port listened on. A
/// browser sends what its address bar holds, so a page of another site that resolves its own
/// name to this machine (DNS rebinding) names another host and is refused.
bool HostAllowed(std::string_view host, const MachineNames& machine);

/// Whether a request from `origin` may act: none (curl, a show controller: taken on its token),
/// or Tarvik's own page at the host the request names, "http://" + `host`.
bool OriginAllowed(const std::optional<std::string>& origin, std::string_view host);

/// Whether `a` and `b` are the same text, in a time that depends only on their lengths, so that
/// the time an answer takes tells nothing of how much of a token was right.
bool SameSecret(std::string_view a, std::string_view b);

/// What `token` grants by `tokens`: an empty token, or one of the settings that is empty,
/// grants nothing.
Grant GrantOf(std::string_view token, const RemoteTokens& tokens);

/// The token of an Authorization header "Bearer TOKEN" (the scheme in any case), or "" when the
/// header is missing or of another scheme.
std::string_view BearerToken(const std::optional<std::string>& authorization);

} // namespace tarvik
