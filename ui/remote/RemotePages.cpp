#include "RemotePages.h"

#include <QByteArray>
#include <QResource>

#include <array>
#include <map>
#include <string>

namespace {

struct Page {
    std::string_view path;
    const char* resource;
    std::string_view contentType;
};

constexpr std::array kPages = {
    Page{"/", ":/remote/index.html", "text/html; charset=utf-8"},
    Page{"/view", ":/remote/view.html", "text/html; charset=utf-8"},
    Page{"/remote.js", ":/remote/remote.js", "text/javascript; charset=utf-8"},
    Page{"/remote.css", ":/remote/remote.css", "text/css; charset=utf-8"},
};

} // namespace

std::optional<tarvik::RemoteAsset> RemotePages::Asset(std::string_view path) {
    // Each file unpacked once, the first time it is asked for (the resources are compressed).
    static std::map<std::string_view, QByteArray> unpacked;
    for (const Page& page : kPages) {
        if (page.path != path)
            continue;
        auto [kept, added] = unpacked.try_emplace(page.path);
        if (added)
            kept->second = QResource(QString::fromLatin1(page.resource)).uncompressedData();
        return tarvik::RemoteAsset{page.contentType,
                                   std::string_view(kept->second.constData(),
                                                    static_cast<std::size_t>(kept->second.size()))};
    }
    return std::nullopt;
}
