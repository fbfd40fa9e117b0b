// Any text given as a title: what Tarvik keeps of it holds no control character, is its own
// title again, fits the length, and a save's line for it, in a file of its own, reads back
// exactly that in one line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Settings.h"
#include "ini/ProfileText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string kept =
        tarvik::TitleOf(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const unsigned char c : kept)
        if (c < 0x20 || c == 0x7F)
            std::abort();
    if (tarvik::TitleOf(kept) != kept ||
        tarvik::CutToCharacters(kept, tarvik::kTitleLength) != kept)
        std::abort();
    const std::string text =
        tarvik::SetProfileValue("", "stage", "Title", tarvik::QuotedProfileValue(kept), "\n");
    std::size_t lines = 0;
    tarvik::ProfileLines walker;
    auto count = [&](const tarvik::ProfileLine&) {
        ++lines;
        return true;
    };
    walker.Feed(text, count);
    walker.Finish(count);
    if (lines != 2 || tarvik::FindProfileValue(text, "stage", "Title") != kept)
        std::abort();
    return 0;
}
