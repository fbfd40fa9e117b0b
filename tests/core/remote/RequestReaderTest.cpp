#include <gtest/gtest.h>

#include "CaseName.h"
#include "remote/RequestReader.h"

namespace {

using tarvik::ReadState;
using tarvik::RequestReader;

struct ReadCase {
    const char* name;
    std::string bytes;
    ReadState state;
    int refusal;        // with Refused
    std::string target; // with Complete
    std::string host;
    std::string body;
};

class RequestReaderTest : public testing::TestWithParam<ReadCase> {};

// Fed whole, then one byte at a time: a client's bytes come in any pieces.
TEST_P(RequestReaderTest, ReadsOneRequestWithinItsBounds) {
    const ReadCase& c = GetParam();
    for (const bool bytewise : {false, true}) {
        RequestReader reader;
        ReadState state = ReadState::More;
        if (bytewise)
            for (std::size_t i = 0; i < c.bytes.size() && state == ReadState::More; ++i)
                state = reader.Feed(std::string_view(c.bytes).substr(i, 1));
        else
            state = reader.Feed(c.bytes);
        ASSERT_EQ(state, c.state) << (bytewise ? "byte by byte" : "whole");
        if (state == ReadState::Refused) {
            EXPECT_EQ(reader.Refusal(), c.refusal);
        }
        if (state == ReadState::Complete) {
            EXPECT_EQ(reader.Request().target, c.target);
            EXPECT_EQ(reader.Request().host, c.host);
            EXPECT_EQ(reader.Request().body, c.body);
        }
    }
}

std::string Post(std::size_t length) {
    return "POST /api/v1/duration HTTP/1.1\r\nHost: h\r\nContent-Length: " +
           std::to_string(length) + "\r\n\r\n" + std::string(length, 'x');
}

std::string WithHeaderBlock(std::size_t size) {
    // The request line and Host, a filler header, and the empty line: `size` bytes in all.
    const std::string head = "GET / HTTP/1.1\r\nHost: h\r\nX: ";
    return head + std::string(size - head.size() - 4, 'a') + "\r\n\r\n";
}

INSTANTIATE_TEST_SUITE_P(
    Table, RequestReaderTest,
    testing::Values(
        ReadCase{"a_get", "GET /api/v1/state HTTP/1.1\r\nHost: 127.0.0.1:8610\r\n\r\n",
                 ReadState::Complete, 0, "/api/v1/state", "127.0.0.1:8610", ""},
        ReadCase{"a_post_with_its_body",
                 "POST /api/v1/duration HTTP/1.1\r\nHost: h\r\nContent-Length: 15\r\n\r\n"
                 "{\"seconds\":300}",
                 ReadState::Complete, 0, "/api/v1/duration", "h", "{\"seconds\":300}"},
        ReadCase{"a_chunked_body",
                 "POST /x HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: "
                 "chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
                 ReadState::Complete, 0, "/x", "h", "abc"},
        ReadCase{"not_yet_whole", "GET / HTTP/1.1\r\nHost: h\r\n", ReadState::More, 0, "", "", ""},
        ReadCase{"a_body_of_4_KiB", Post(4096), ReadState::Complete, 0, "/api/v1/duration", "h",
                 std::string(4096, 'x')},
        ReadCase{"a_body_past_4_KiB", Post(4097), ReadState::Refused, 413, "", "", ""},
        ReadCase{"a_body_of_1_MB_declared", Post(1 << 20), ReadState::Refused, 413, "", "", ""},
        ReadCase{"a_chunked_body_past_4_KiB",
                 "POST /x HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n1001\r\n" +
                     std::string(0x1001, 'x') + "\r\n0\r\n\r\n",
                 ReadState::Refused, 413, "", "", ""},
        ReadCase{"a_header_block_of_8_KiB", WithHeaderBlock(8192), ReadState::Complete, 0, "/", "h",
                 ""},
        ReadCase{"a_header_block_past_8_KiB", WithHeaderBlock(8193), ReadState::Refused, 413, "",
                 "", ""},
        ReadCase{"garbage", "\x16\x03\x01\x02\x00 hello", ReadState::Refused, 400, "", "", ""},
        ReadCase{"a_response_is_not_a_request", "HTTP/1.1 200 OK\r\n\r\n", ReadState::Refused, 400,
                 "", "", ""},
        ReadCase{"two_hosts", "GET / HTTP/1.1\r\nHost: a\r\nHost: b\r\n\r\n", ReadState::Refused,
                 400, "", "", ""},
        ReadCase{"two_origins", "GET / HTTP/1.1\r\nHost: a\r\nOrigin: x\r\nOrigin: y\r\n\r\n",
                 ReadState::Refused, 400, "", "", ""},
        ReadCase{"a_second_request_is_not_read",
                 "GET /a HTTP/1.1\r\nHost: h\r\n\r\nGET /b HTTP/1.1\r\nHost: i\r\n\r\n",
                 ReadState::Complete, 0, "/a", "h", ""}),
    CaseName);

TEST(RequestReader, TellsTheHeadersTheRemoteLooksAt) {
    RequestReader reader;
    ASSERT_EQ(reader.Feed("GET /api/v1/events HTTP/1.1\r\nhost: [::1]:8610\r\n"
                          "ORIGIN: http://[::1]:8610\r\nAuthorization:  Bearer abc \r\n"
                          "Upgrade: WebSocket\r\nConnection: keep-alive, Upgrade\r\n"
                          "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                          "Sec-WebSocket-Version: 13\r\n\r\n"),
              ReadState::Complete);
    const tarvik::HttpRequest& r = reader.Request();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.host, "[::1]:8610");
    EXPECT_EQ(r.origin, "http://[::1]:8610");
    EXPECT_EQ(r.authorization, "Bearer abc");
    EXPECT_TRUE(r.upgradeWebSocket);
    EXPECT_TRUE(r.connectionUpgrade);
    EXPECT_EQ(r.secWebSocketKey, "dGhlIHNhbXBsZSBub25jZQ==");
}

TEST(RequestReader, AHeaderInPiecesIsOneHeader) {
    RequestReader reader;
    for (const char* piece :
         {"GET / HTTP/1.1\r\nOri", "gin: http://ho", "st:1\r\nHo", "st: h", "ost:1\r\n\r\n"})
        reader.Feed(piece);
    ASSERT_EQ(reader.State(), ReadState::Complete);
    EXPECT_EQ(reader.Request().origin, "http://host:1");
    EXPECT_EQ(reader.Request().host, "host:1");
    EXPECT_FALSE(reader.Request().authorization);
}

} // namespace
