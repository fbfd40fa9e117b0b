// Reads one HTTP request from the bytes a client sends, through Debian's http-parser, within the
// remote's bounds: a header block of at most 8 KiB, a body of at most 4 KiB.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

/// What the remote needs of a request: a header that may be missing is empty (nullopt) then. A
/// request that names Host, Origin or Authorization twice is refused as malformed.
struct HttpRequest {
    std::string method; // "GET", "POST"
    std::string target; // "/api/v1/state", as sent
    std::string host;
    std::optional<std::string> origin;
    std::optional<std::string> authorization;
    std::optional<std::string> secWebSocketKey;
    bool upgradeWebSocket = false;  // Upgrade: websocket
    bool connectionUpgrade = false; // Connection names "upgrade"
    std::string body;
};

/// Where the reading stands after some bytes.
enum class ReadState {
    More,     // the request is not whole yet
    Complete, // Request() holds it; bytes after it are not read
    Refused,  // Refusal() says with what status
};

class RequestReader {
public:
    static constexpr std::size_t kHeaderLimit = 8 * 1024;
    static constexpr std::size_t kBodyLimit = 4 * 1024;

    RequestReader();
    ~RequestReader();
    RequestReader(const RequestReader&) = delete;
    RequestReader& operator=(const RequestReader&) = delete;

    /// Reads `bytes`, the next the client sent. Once Complete or Refused it reads nothing more.
    ReadState Feed(std::string_view bytes);
    ReadState State() const { return state_; }
    /// The request, once Complete.
    const HttpRequest& Request() const { return request_; }
    /// The status of a refusal: 400 malformed, 413 too large (431 is not used: 413 is what
    /// every client knows).
    int Refusal() const { return refusal_; }

    struct Parser; // the http-parser's state and callbacks

private:
    friend struct Parser;
    /// Refuses with `status`; returns the parser's "stop" value.
    int Refuse(int status);

    std::unique_ptr<Parser> parser_;
    HttpRequest request_;
    ReadState state_ = ReadState::More;
    int refusal_ = 0;
    std::size_t headerBytes_ = 0; // read before the headers were whole
    bool hostSeen_ = false;
    bool headersDone_ = false;
    std::string field_; // the header name being read
    std::string value_;
    bool inValue_ = false;
};

} // namespace tarvik
