// The remote's interface: what each request is answered, by its route, its Host, its Origin and
// its token; the bytes of an answer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "remote/Pairing.h"
#include "remote/RemoteAccess.h"
#include "remote/RemoteState.h"
#include "remote/RequestReader.h"

namespace tarvik {

/// The longest duration a page may set, in seconds: the settings dialog's largest, 99:59:59.
inline constexpr std::int64_t kLongestRemoteDuration = 99 * 3600 + 59 * 60 + 59;

/// A file the remote serves: a page, or what a page loads.
struct RemoteAsset {
    std::string_view contentType;
    std::string_view bytes;
};

/// What the routes ask of the count-down and of the module.
class RemoteRoutesHost {
public:
    virtual ~RemoteRoutesHost() = default;
    virtual RemoteState State() const = 0;
    /// Performs `command` (`seconds` for Duration); false when it is refused (409).
    virtual bool Command(RemoteCommand command, std::int64_t seconds) = 0;
    /// The embedded file served at `path` ("/", "/view", "/remote.js"), if any.
    virtual std::optional<RemoteAsset> Asset(std::string_view path) const = 0;
};

/// An answer. `upgrade` asks for the request to be handed to the WebSocket server, which then
/// answers it itself.
struct RemoteReply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    bool upgrade = false;

    bool operator==(const RemoteReply&) const = default;
};

class RemoteRoutes {
public:
    RemoteRoutes(RemoteRoutesHost& host, Pairing& pairing);

    /// The names and port the machine answers to, and the tokens; set before the first request
    /// and whenever they change.
    void SetMachine(MachineNames machine) { machine_ = std::move(machine); }
    void SetTokens(RemoteTokens tokens) { tokens_ = std::move(tokens); }
    const RemoteTokens& Tokens() const { return tokens_; }

    /// The answer to `request`: a foreign Host 403 (a missing one 400), a foreign Origin 403, then
    /// by route: the pages and their files without a token; the state with either token; a
    /// command with the control token (no token or a wrong one 401, the view token 403), which
    /// answers the new state, or 409 when refused; the pairing exchange without a token; the
    /// events' WebSocket (`upgrade`, its token comes as its first message); else 404, or 405 for
    /// a route's other method.
    RemoteReply Answer(const HttpRequest& request);

    /// The bytes sent for `reply`: its status line, its headers (the length, no caching, no
    /// sniffing, no framing, no referrer, the connection closed; never an
    /// Access-Control-Allow-Origin), its body.
    static std::string Bytes(const RemoteReply& reply);

private:
    RemoteReply Command(const HttpRequest& request, RemoteCommand command);
    RemoteReply Pair(const HttpRequest& request);

    RemoteRoutesHost& host_;
    Pairing& pairing_;
    MachineNames machine_;
    RemoteTokens tokens_;
};

} // namespace tarvik
