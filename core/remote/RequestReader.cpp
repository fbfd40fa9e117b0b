#include "RequestReader.h"

#include <http_parser.h>

#include <algorithm>

#include "Blanks.h"

namespace tarvik {
namespace {

// Whether the comma-separated list `value` (Connection's) names `token`.
bool ListNames(std::string_view value, std::string_view token) {
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        if (SameLetters(TrimBlanks(value.substr(0, comma)), token))
            return true;
        if (comma == std::string_view::npos)
            break;
        value.remove_prefix(comma + 1);
    }
    return false;
}

} // namespace

struct RequestReader::Parser {
    http_parser parser{};
    http_parser_settings settings{};

    static RequestReader& Reader(http_parser* p) { return *static_cast<RequestReader*>(p->data); }

    // The header read so far, once its value is whole.
    static int EndHeader(RequestReader& r) {
        if (!r.inValue_)
            return 0;
        r.inValue_ = false;
        const std::string value(TrimBlanks(r.value_));
        const auto once = [&](std::optional<std::string>& slot) {
            if (slot)
                return r.Refuse(400);
            slot = value;
            return 0;
        };
        int stop = 0;
        if (SameLetters(r.field_, "Host")) {
            if (r.hostSeen_)
                stop = r.Refuse(400);
            r.hostSeen_ = true;
            r.request_.host = value;
        } else if (SameLetters(r.field_, "Origin")) {
            stop = once(r.request_.origin);
        } else if (SameLetters(r.field_, "Authorization")) {
            stop = once(r.request_.authorization);
        } else if (SameLetters(r.field_, "Sec-WebSocket-Key")) {
            stop = once(r.request_.secWebSocketKey);
        } else if (SameLetters(r.field_, "Upgrade")) {
            r.request_.upgradeWebSocket = SameLetters(value, "websocket");
        } else if (SameLetters(r.field_, "Connection")) {
            r.request_.connectionUpgrade =
                r.request_.connectionUpgrade || ListNames(value, "upgrade");
        }
        r.field_.clear();
        r.value_.clear();
        return stop;
    }

    Parser(RequestReader& reader) {
        http_parser_init(&parser, HTTP_REQUEST);
        parser.data = &reader;
        settings.on_message_begin = [](http_parser* p) {
            // A second request in the same bytes is not read.
            return Reader(p).state_ == ReadState::More ? 0 : -1;
        };
        settings.on_url = [](http_parser* p, const char* at, std::size_t length) {
            Reader(p).request_.target.append(at, length);
            return 0;
        };
        settings.on_header_field = [](http_parser* p, const char* at, std::size_t length) {
            RequestReader& r = Reader(p);
            const int stop = EndHeader(r);
            r.field_.append(at, length);
            return stop;
        };
        settings.on_header_value = [](http_parser* p, const char* at, std::size_t length) {
            RequestReader& r = Reader(p);
            r.inValue_ = true;
            r.value_.append(at, length);
            return 0;
        };
        settings.on_headers_complete = [](http_parser* p) {
            RequestReader& r = Reader(p);
            if (EndHeader(r) != 0)
                return -1;
            r.headersDone_ = true;
            r.request_.method = http_method_str(static_cast<http_method>(p->method));
            // A declared body over the bound is refused before a byte of it is read.
            if ((p->flags & F_CONTENTLENGTH) && p->content_length > kBodyLimit)
                return r.Refuse(413);
            return 0;
        };
        settings.on_body = [](http_parser* p, const char* at, std::size_t length) {
            RequestReader& r = Reader(p);
            if (r.request_.body.size() + length > kBodyLimit)
                return r.Refuse(413);
            r.request_.body.append(at, length);
            return 0;
        };
        settings.on_message_complete = [](http_parser* p) {
            Reader(p).state_ = ReadState::Complete;
            return 0;
        };
    }
};

RequestReader::RequestReader() : parser_(std::make_unique<Parser>(*this)) {}

RequestReader::~RequestReader() = default;

int RequestReader::Refuse(int status) {
    if (state_ == ReadState::More) {
        state_ = ReadState::Refused;
        refusal_ = status;
    }
    return -1;
}

ReadState RequestReader::Feed(std::string_view bytes) {
    while (state_ == ReadState::More && !bytes.empty()) {
        // Until the headers are whole, no more is handed to the parser than the header block
        // may still take, so that the bound holds to the byte.
        std::size_t slice = bytes.size();
        if (!headersDone_) {
            if (headerBytes_ >= kHeaderLimit) {
                Refuse(413);
                break;
            }
            slice = std::min(slice, kHeaderLimit - headerBytes_);
        }
        const std::size_t read =
            http_parser_execute(&parser_->parser, &parser_->settings, bytes.data(), slice);
        if (state_ != ReadState::More)
            break;
        if (HTTP_PARSER_ERRNO(&parser_->parser) != HPE_OK || read < slice) {
            Refuse(400);
            break;
        }
        if (!headersDone_)
            headerBytes_ += read;
        bytes.remove_prefix(read);
    }
    return state_;
}

} // namespace tarvik
