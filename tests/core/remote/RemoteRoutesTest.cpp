#include <gtest/gtest.h>

#include "CaseName.h"
#include "remote/RemoteRoutes.h"

namespace {

using namespace std::chrono_literals;
using tarvik::RemoteCommand;

constexpr const char* kControl = "CCCCCCCCCCCCCCCCCCCCCC";
constexpr const char* kView = "VVVVVVVVVVVVVVVVVVVVVV";

class FakeHost : public tarvik::RemoteRoutesHost {
public:
    tarvik::RemoteState state;
    std::vector<std::pair<RemoteCommand, std::int64_t>> commands;

    tarvik::RemoteState State() const override { return state; }
    bool Command(RemoteCommand command, std::int64_t seconds) override {
        commands.emplace_back(command, seconds);
        state.phase = "running";
        return true;
    }
    std::optional<tarvik::RemoteAsset> Asset(std::string_view path) const override {
        if (path == "/")
            return tarvik::RemoteAsset{"text/html; charset=utf-8", "<p>control</p>"};
        if (path == "/view")
            return tarvik::RemoteAsset{"text/html; charset=utf-8", "<p>view</p>"};
        return std::nullopt;
    }
};

struct RouteCase {
    const char* name;
    std::string method, target;
    std::vector<std::string> headers; // besides Host: 127.0.0.1:8610, unless one is given
    std::string body;
    int status;
    std::optional<RemoteCommand> performed; // the command the host was asked for
    bool examUnderWay = false;
};

std::string Auth(const char* token) {
    return std::string("Authorization: Bearer ") + token;
}

class RemoteRoutesTest : public testing::TestWithParam<RouteCase> {};

TEST_P(RemoteRoutesTest, AnswersByRouteHostOriginAndToken) {
    const RouteCase& c = GetParam();
    FakeHost host;
    host.state.phase = "full";
    host.state.examUnderWay = c.examUnderWay;
    std::chrono::milliseconds now{0};
    tarvik::Pairing pairing([&] { return now; }, [] { return std::string("123456"); });
    pairing.Issue();
    tarvik::RemoteRoutes routes(host, pairing);
    routes.SetMachine({{"localhost", "127.0.0.1", "::1"}, 8610});
    routes.SetTokens({kControl, kView});

    std::string bytes = c.method + " " + c.target + " HTTP/1.1\r\n";
    bool hasHost = false;
    for (const std::string& header : c.headers) {
        bytes += header + "\r\n";
        hasHost = hasHost || header.rfind("Host:", 0) == 0;
    }
    if (!hasHost)
        bytes += "Host: 127.0.0.1:8610\r\n";
    bytes += "Content-Length: " + std::to_string(c.body.size()) + "\r\n\r\n" + c.body;
    tarvik::RequestReader reader;
    ASSERT_EQ(reader.Feed(bytes), tarvik::ReadState::Complete);

    const tarvik::RemoteReply reply = routes.Answer(reader.Request());
    EXPECT_EQ(reply.status, c.status) << reply.body;
    if (c.performed) {
        ASSERT_EQ(host.commands.size(), 1u);
        EXPECT_EQ(host.commands[0].first, *c.performed);
        EXPECT_EQ(reply.body.find("{\"phase\":\"running\""), 0u) << "answers the new state";
    } else {
        EXPECT_TRUE(host.commands.empty());
    }
    const std::string sent = tarvik::RemoteRoutes::Bytes(reply);
    EXPECT_EQ(sent.find("Access-Control-Allow-Origin"), std::string::npos);
    EXPECT_EQ(sent.find(kControl), c.target == "/api/v1/pair" && c.status == 200
                                       ? sent.find("{\"token\"") + 10
                                       : std::string::npos)
        << "the control token is sent only by the pairing";
}

const std::string kOwnOrigin = "Origin: http://127.0.0.1:8610";

INSTANTIATE_TEST_SUITE_P(
    Table, RemoteRoutesTest,
    testing::Values(
        RouteCase{"state_without_a_token", "GET", "/api/v1/state", {}, "", 401, {}},
        RouteCase{"state_with_a_wrong_token", "GET", "/api/v1/state", {Auth("x")}, "", 401, {}},
        RouteCase{"state_with_the_view_token", "GET", "/api/v1/state", {Auth(kView)}, "", 200, {}},
        RouteCase{"state_with_the_control_token",
                  "GET",
                  "/api/v1/state?x=1",
                  {Auth(kControl)},
                  "",
                  200,
                  {}},
        RouteCase{"state_by_post", "POST", "/api/v1/state", {Auth(kControl)}, "", 405, {}},
        RouteCase{"start_without_a_token", "POST", "/api/v1/start", {}, "", 401, {}},
        RouteCase{
            "start_with_a_wrong_token", "POST", "/api/v1/start", {Auth(kView + 1)}, "", 401, {}},
        RouteCase{"start_with_the_view_token", "POST", "/api/v1/start", {Auth(kView)}, "", 403, {}},
        RouteCase{
            "start", "POST", "/api/v1/start", {Auth(kControl)}, "", 200, RemoteCommand::Start},
        RouteCase{"start_from_its_own_page",
                  "POST",
                  "/api/v1/start",
                  {Auth(kControl), kOwnOrigin},
                  "",
                  200,
                  RemoteCommand::Start},
        RouteCase{"start_from_a_foreign_page",
                  "POST",
                  "/api/v1/start",
                  {Auth(kControl), "Origin: http://evil.example"},
                  "",
                  403,
                  {}},
        RouteCase{"start_by_a_foreign_host",
                  "POST",
                  "/api/v1/start",
                  {Auth(kControl), "Host: evil.example:8610"},
                  "",
                  403,
                  {}},
        RouteCase{"start_by_get", "GET", "/api/v1/start", {Auth(kControl)}, "", 405, {}},
        RouteCase{
            "pause", "POST", "/api/v1/pause", {Auth(kControl)}, "", 200, RemoteCommand::Pause},
        RouteCase{
            "toggle", "POST", "/api/v1/toggle", {Auth(kControl)}, "", 200, RemoteCommand::Toggle},
        RouteCase{
            "reset", "POST", "/api/v1/reset", {Auth(kControl)}, "", 200, RemoteCommand::Reset},
        RouteCase{"plus", "POST", "/api/v1/plus", {Auth(kControl)}, "", 200, RemoteCommand::Plus},
        RouteCase{
            "minus", "POST", "/api/v1/minus", {Auth(kControl)}, "", 200, RemoteCommand::Minus},
        RouteCase{"duration",
                  "POST",
                  "/api/v1/duration",
                  {Auth(kControl)},
                  "{\"seconds\": 300}",
                  200,
                  RemoteCommand::Duration},
        RouteCase{"duration_of_0",
                  "POST",
                  "/api/v1/duration",
                  {Auth(kControl)},
                  "{\"seconds\": 0}",
                  400,
                  {}},
        RouteCase{"duration_past_99_hours",
                  "POST",
                  "/api/v1/duration",
                  {Auth(kControl)},
                  "{\"seconds\": 360000}",
                  400,
                  {}},
        RouteCase{
            "duration_without_a_body", "POST", "/api/v1/duration", {Auth(kControl)}, "", 400, {}},
        RouteCase{"reset_in_an_exam", "POST", "/api/v1/reset", {Auth(kControl)}, "", 409, {}, true},
        RouteCase{"duration_in_an_exam",
                  "POST",
                  "/api/v1/duration",
                  {Auth(kControl)},
                  "{\"seconds\": 300}",
                  409,
                  {},
                  true},
        RouteCase{"pause_in_an_exam",
                  "POST",
                  "/api/v1/pause",
                  {Auth(kControl)},
                  "",
                  200,
                  RemoteCommand::Pause,
                  true},
        RouteCase{"the_control_page", "GET", "/", {}, "", 200, {}},
        RouteCase{"the_view_page", "GET", "/view", {}, "", 200, {}},
        RouteCase{"the_page_for_a_foreign_host", "GET", "/", {"Host: evil.example"}, "", 403, {}},
        RouteCase{"no_such_page", "GET", "/admin", {}, "", 404, {}},
        RouteCase{"no_such_route", "GET", "/api/v1/shutdown", {Auth(kControl)}, "", 404, {}},
        RouteCase{"no_such_version", "GET", "/api/v2/state", {Auth(kControl)}, "", 404, {}},
        RouteCase{"a_preflight",
                  "OPTIONS",
                  "/api/v1/start",
                  {"Origin: http://evil.example", "Access-Control-Request-Method: POST"},
                  "",
                  403,
                  {}},
        RouteCase{"events_upgraded_without_a_token",
                  "GET",
                  "/api/v1/events",
                  {"Upgrade: websocket", "Connection: Upgrade",
                   "Sec-WebSocket-Key: a2V5a2V5a2V5a2V5a2V5aw=="},
                  "",
                  101,
                  {}},
        RouteCase{"events_from_a_foreign_page",
                  "GET",
                  "/api/v1/events",
                  {"Upgrade: websocket", "Connection: Upgrade",
                   "Sec-WebSocket-Key: a2V5a2V5a2V5a2V5a2V5aw==", "Origin: http://evil.example"},
                  "",
                  403,
                  {}},
        RouteCase{"events_not_upgraded", "GET", "/api/v1/events", {Auth(kControl)}, "", 400, {}},
        RouteCase{"pair", "POST", "/api/v1/pair", {}, "{\"code\":\"123456\"}", 200, {}},
        RouteCase{"pair_wrong", "POST", "/api/v1/pair", {}, "{\"code\":\"654321\"}", 403, {}},
        RouteCase{"pair_malformed", "POST", "/api/v1/pair", {}, "123456", 400, {}},
        RouteCase{"pair_from_a_foreign_page",
                  "POST",
                  "/api/v1/pair",
                  {"Origin: http://evil.example"},
                  "{\"code\":\"123456\"}",
                  403,
                  {}}),
    CaseName);

TEST(RemoteRoutes, FiveWrongCodesCloseThePairingEvenForTheRightOne) {
    FakeHost host;
    std::chrono::milliseconds now{0};
    tarvik::Pairing pairing([&] { return now; }, [] { return std::string("123456"); });
    pairing.Issue();
    tarvik::RemoteRoutes routes(host, pairing);
    routes.SetMachine({{"127.0.0.1"}, 8610});
    routes.SetTokens({kControl, kView});
    const auto pair = [&](const char* code) {
        tarvik::HttpRequest request;
        request.method = "POST";
        request.target = "/api/v1/pair";
        request.host = "127.0.0.1:8610";
        request.body = std::string("{\"code\":\"") + code + "\"}";
        return routes.Answer(request).status;
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pair("000000"), 403);
    EXPECT_EQ(pair("123456"), 429);
    now = 61s;
    EXPECT_EQ(pair("123456"), 200);
}

TEST(RemoteRoutes, AnAnswersBytesAreItsStatusHeadersAndBody) {
    EXPECT_EQ(tarvik::RemoteRoutes::Bytes({401, "application/json", "{}"}),
              "HTTP/1.1 401 Unauthorized\r\nContent-Type: application/json\r\n"
              "Content-Length: 2\r\nCache-Control: no-store\r\nX-Content-Type-Options: nosniff\r\n"
              "X-Frame-Options: DENY\r\nReferrer-Policy: no-referrer\r\nConnection: close\r\n"
              "WWW-Authenticate: Bearer\r\n\r\n{}");
}

} // namespace
