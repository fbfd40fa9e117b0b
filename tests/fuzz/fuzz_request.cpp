// The remote's request reader and routes on arbitrary bytes: the reading does not depend on how
// the bytes are cut into pieces, holds its bounds, and no request without the control token
// reaches a command; no answer names Access-Control-Allow-Origin.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "remote/RemoteRoutes.h"

namespace {

constexpr const char* kControl = "CCCCCCCCCCCCCCCCCCCCCC";

class Host : public tarvik::RemoteRoutesHost {
public:
    bool commanded = false;
    tarvik::RemoteState State() const override { return {}; }
    bool Command(tarvik::RemoteCommand, std::int64_t) override {
        commanded = true;
        return true;
    }
    std::optional<tarvik::RemoteAsset> Asset(std::string_view path) const override {
        if (path == "/")
            return tarvik::RemoteAsset{"text/html", "page"};
        return std::nullopt;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    // The first byte: the pieces' length (1 to 256) the bytes after it are fed in.
    const std::size_t piece = static_cast<std::size_t>(data[0]) + 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    tarvik::RequestReader whole;
    whole.Feed(bytes);
    tarvik::RequestReader cut;
    for (std::size_t at = 0; at < bytes.size() && cut.State() == tarvik::ReadState::More;
         at += piece)
        cut.Feed(bytes.substr(at, piece));
    if (whole.State() != cut.State() || whole.Refusal() != cut.Refusal())
        std::abort();
    if (whole.State() != tarvik::ReadState::Complete)
        return 0;
    const tarvik::HttpRequest& a = whole.Request();
    const tarvik::HttpRequest& b = cut.Request();
    if (a.method != b.method || a.target != b.target || a.host != b.host || a.origin != b.origin ||
        a.authorization != b.authorization || a.body != b.body ||
        a.upgradeWebSocket != b.upgradeWebSocket || a.connectionUpgrade != b.connectionUpgrade)
        std::abort();
    if (a.body.size() > tarvik::RequestReader::kBodyLimit)
        std::abort();

    Host host;
    std::chrono::milliseconds now{0};
    tarvik::Pairing pairing([&] { return now; }, [] { return std::string("123456"); });
    pairing.Issue();
    tarvik::RemoteRoutes routes(host, pairing);
    routes.SetMachine({{"localhost", "127.0.0.1"}, 8610});
    routes.SetTokens({kControl, "VVVVVVVVVVVVVVVVVVVVVV"});
    const tarvik::RemoteReply reply = routes.Answer(a);
    if (host.commanded && tarvik::BearerToken(a.authorization) != kControl)
        std::abort();
    if (tarvik::RemoteRoutes::Bytes(reply).find("Access-Control-Allow-Origin") != std::string::npos)
        std::abort();
    return 0;
}
