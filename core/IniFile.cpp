/*
 * Reads and writes INI values straight from and to disk, keeping no file content between calls. A
 * read streams the file through a decoder and a line splitter into one lookup per key, stops early
 * once all are settled, and then applies the fallback or number rules. A write loads and decodes
 * the whole file, edits its text, encodes it as it was and replaces the file. The typed calls go
 * through these same two paths.
 */
#include "IniFile.h"

#include <fstream>
#include <vector>

#include "AtomicFile.h"
#include "IntegerText.h"
#include "ProfileEncoding.h"
#include "ProfileText.h"

namespace tarvik {
namespace {

#ifdef _WIN32
// Used by writes only when the text has no line break yet; otherwise the file's own kind is
// followed.
constexpr std::string_view kNativeNewline = "\r\n";
#else
constexpr std::string_view kNativeNewline = "\n";
#endif

// Reads the file piece by piece until every key's value is known: memory stays small whatever
// the file holds, and keys near the top are found without reading the rest.
std::vector<std::optional<std::string>> ScanFile(const std::filesystem::path& path,
                                                 std::string_view section,
                                                 const std::vector<std::string_view>& keys) {
    // One lookup per key, in the caller's order, so the results line up with `keys` by index.
    std::vector<ProfileLookup> lookups;
    for (std::string_view key : keys)
        lookups.emplace_back(section, key);
    // Every exit goes through here, so a scan that stops early still returns what it found, with
    // nothing for the other keys.
    auto values = [&] {
        std::vector<std::optional<std::string>> found;
        for (const ProfileLookup& lookup : lookups)
            found.push_back(lookup.Value());
        return found;
    };
    if (!FileExists(path))
        return values();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return values();
    ProfileDecoder decoder;
    LineSplitter lines(kMaxLineBytes);
    auto take = [&](std::string_view line) {
        bool more = false;
        // Take must stand left of `||`: the other way round, the first key wanting more would keep
        // the later lookups from seeing this line.
        for (ProfileLookup& lookup : lookups)
            more = lookup.Take(line) || more;
        return more;
    };
    std::vector<char> buffer(1 << 16);
    // The last piece is usually short, which makes read() fail, so gcount() decides whether there
    // are still bytes to handle.
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
        const std::string_view piece(buffer.data(), static_cast<std::size_t>(in.gcount()));
        if (!lines.Feed(decoder.Decode(piece), take))
            return values();
    }
    // A last line without a line break is still held by the splitter, and Finish hands it over
    // unless the lookups are already done.
    if (lines.Feed(decoder.Finish(), take))
        lines.Finish(take);
    return values();
}

} // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    // One key in gives one entry out, so front() is valid even when the file is missing.
    return ScanFile(path_, section, {key}).front().value_or(std::string(fallback));
}

std::vector<std::optional<std::string>>
IniFile::ReadStrings(std::string_view section, const std::vector<std::string_view>& keys) const {
    return ScanFile(path_, section, keys);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
    return IntegerOf(ScanFile(path_, section, {key}).front(), fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    return BoolOf(ScanFile(path_, section, {key}).front(), fallback);
}

std::int32_t IniFile::IntegerOf(const std::optional<std::string>& text, std::int32_t fallback) {
    return StrToIntDef(text.value_or(""), fallback);
}

bool IniFile::BoolOf(const std::optional<std::string>& text, bool fallback) {
    // The fallback travels as 1 or 0, so text that is no number yields it unchanged, while "2"
    // gives true.
    return IntegerOf(text, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    WriteStrings(section, {{std::string(key), std::string(value)}});
}

void IniFile::WriteStrings(std::string_view section,
                           const std::vector<std::pair<std::string, std::string>>& values) {
    const auto fail = [this] { return IniFileError("Unable to write to " + PathText(path_)); };
    ProfileBytes file;
    if (FileExists(path_)) {
        // An existing file that cannot be read stops the write here; going on with empty text
        // would replace all its other settings.
        const std::optional<std::string> bytes = ReadWholeFile(path_);
        if (!bytes)
            throw fail();
        file = DecodeProfile(*bytes);
    }
    // Each pass edits the previous one's result: if the first adds the section, the second finds
    // it there, and a repeated key ends with its last value.
    for (const auto& [key, value] : values)
        file.text = SetProfileValue(file.text, section, key, value, kNativeNewline);
    if (!ReplaceFileContents(path_, EncodeProfile(file)))
        throw fail();
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, IntegerText(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, BoolText(value));
}

std::string PathText(const std::filesystem::path& path) {
    // u8string() yields char8_t, which std::string does not take directly, so the bytes are copied
    // one by one.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace tarvik
