#include "RemoteRoutes.h"

#include <array>
#include <utility>

#include "remote/RemoteJson.h"

namespace tarvik {
namespace {

constexpr std::string_view kApi = "/api/v1/";

struct CommandRoute {
    std::string_view name;
    RemoteCommand command;
};

constexpr auto kCommands = std::to_array<CommandRoute>({
    {"start", RemoteCommand::Start},
    {"pause", RemoteCommand::Pause},
    {"toggle", RemoteCommand::Toggle},
    {"reset", RemoteCommand::Reset},
    {"plus", RemoteCommand::Plus},
    {"minus", RemoteCommand::Minus},
    {"duration", RemoteCommand::Duration},
});

RemoteReply Error(int status, std::string_view text) {
    return {status, "application/json", ErrorJson(text)};
}

std::string_view Reason(int status) {
    switch (status) {
    case 101:
        return "Switching Protocols";
    case 200:
        return "OK";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 408:
        return "Request Timeout";
    case 409:
        return "Conflict";
    case 413:
        return "Content Too Large";
    case 429:
        return "Too Many Requests";
    case 503:
        return "Service Unavailable";
    default:
        return "Error";
    }
}

// The path of a request's target, without its query.
std::string_view PathOf(std::string_view target) {
    return target.substr(0, target.find('?'));
}

} // namespace

RemoteRoutes::RemoteRoutes(RemoteRoutesHost& host, Pairing& pairing)
    : host_(host), pairing_(pairing) {}

RemoteReply RemoteRoutes::Answer(const HttpRequest& request) {
    if (request.host.empty())
        return Error(400, "no Host");
    if (!HostAllowed(request.host, machine_))
        return Error(403, "foreign Host");
    if (!OriginAllowed(request.origin, request.host))
        return Error(403, "foreign Origin");
    const std::string_view path = PathOf(request.target);
    const bool get = request.method == "GET";
    const bool post = request.method == "POST";

    if (path.substr(0, kApi.size()) != kApi) {
        const std::optional<RemoteAsset> asset = host_.Asset(path);
        if (!asset)
            return Error(404, "no such page");
        if (!get)
            return Error(405, "GET only");
        return {200, std::string(asset->contentType), std::string(asset->bytes)};
    }
    const std::string_view route = path.substr(kApi.size());
    if (route == "events") {
        if (!get)
            return Error(405, "GET only");
        if (!request.upgradeWebSocket || !request.connectionUpgrade || !request.secWebSocketKey)
            return Error(400, "a WebSocket only");
        RemoteReply reply{101, "", "", true};
        return reply;
    }
    if (route == "pair")
        return post ? Pair(request) : Error(405, "POST only");
    if (route == "state") {
        if (!get)
            return Error(405, "GET only");
        if (GrantOf(BearerToken(request.authorization), tokens_) == Grant::None)
            return Error(401, "no valid token");
        return {200, "application/json", StateJson(host_.State())};
    }
    for (const CommandRoute& command : kCommands)
        if (route == command.name)
            return post ? Command(request, command.command) : Error(405, "POST only");
    return Error(404, "no such route");
}

RemoteReply RemoteRoutes::Command(const HttpRequest& request, RemoteCommand command) {
    switch (GrantOf(BearerToken(request.authorization), tokens_)) {
    case Grant::None:
        return Error(401, "no valid token");
    case Grant::View:
        return Error(403, "the view token only watches");
    case Grant::Control:
        break;
    }
    std::int64_t seconds = 0;
    if (command == RemoteCommand::Duration) {
        const std::optional<std::int64_t> asked = SecondsOfBody(request.body);
        if (!asked || *asked < 1 || *asked > kLongestRemoteDuration)
            return Error(400, "the body is {\"seconds\": N}, N from 1 to 359999");
        seconds = *asked;
    }
    // Refused before the host is asked, where the state says so; the host refuses too.
    const bool examGuarded = command == RemoteCommand::Reset || command == RemoteCommand::Duration;
    if ((examGuarded && host_.State().examUnderWay) || !host_.Command(command, seconds))
        return Error(409, "an exam is under way: done at the laptop");
    return {200, "application/json", StateJson(host_.State())};
}

RemoteReply RemoteRoutes::Pair(const HttpRequest& request) {
    const std::optional<std::string> code = CodeOfBody(request.body);
    if (!code)
        return Error(400, "the body is {\"code\": \"123456\"}");
    switch (pairing_.Exchange(*code)) {
    case PairingResult::Paired:
        return {200, "application/json", TokenJson(tokens_.control)};
    case PairingResult::Wrong:
        return Error(403, "wrong code");
    case PairingResult::Closed:
        return Error(429, "closed for a minute after five wrong codes");
    }
    return Error(403, "wrong code");
}

std::string RemoteRoutes::Bytes(const RemoteReply& reply) {
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " +
                      std::string(Reason(reply.status)) + "\r\n";
    if (!reply.contentType.empty())
        out += "Content-Type: " + reply.contentType + "\r\n";
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    out += "Cache-Control: no-store\r\n"
           "X-Content-Type-Options: nosniff\r\n"
           "X-Frame-Options: DENY\r\n"
           "Referrer-Policy: no-referrer\r\n"
           "Connection: close\r\n";
    if (reply.status == 401)
        out += "WWW-Authenticate: Bearer\r\n";
    return out + "\r\n" + reply.body;
}

} // namespace tarvik
