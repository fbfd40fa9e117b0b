#include "ini/IniFile.h"

#include <algorithm>
#include <system_error>

#include "ini/AtomicFile.h"
#include "ini/IntegerText.h"
#include "ini/ProfileEncoding.h"
#include "ini/ProfileText.h"

namespace tarvik {

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {}

std::optional<std::vector<std::optional<std::string>>>
IniFile::ReadStrings(std::string_view section, const std::vector<std::string_view>& keys,
                     FileRead* outcome) const {
    ProfileLookup lookup(section, keys);
    ProfileDecoder decoder;
    ProfileLines lines;
    auto take = [&](const ProfileLine& line) { return lookup.Take(line); };
    bool more = true;
    // ReadFile's result alone need not show that the lookup stopped early, so `more` records it.
    const FileRead read = ReadFile(path_, [&](std::string_view piece) {
        return more = lines.Feed(decoder.Decode(piece), take);
    });
    if (outcome)
        *outcome = read;
    if (read == FileRead::Missing)
        return std::nullopt;
    // The decoder's held-back text and the unfinished last line count only if the whole file was
    // read and keys are still open.
    if (read == FileRead::Done && more && lines.Feed(decoder.Finish(), take))
        lines.Finish(take);
    return lookup.Values();
}

std::int32_t IniFile::IntegerOf(const std::optional<std::string>& text, std::int32_t fallback) {
    // A missing key becomes empty text, which is no number and so gives the fallback.
    return StrToIntDef(text.value_or(""), fallback);
}

bool IniFile::BoolOf(const std::optional<std::string>& text, bool fallback) {
    // "2" and "-1" are true, "0" is false, and "yes" gives the fallback.
    return IntegerOf(text, fallback ? 1 : 0) != 0;
}

void IniFile::WriteStrings(std::string_view section,
                           const std::vector<std::pair<std::string, std::string>>& values) {
    std::vector<IniValue> all;
    for (const auto& [key, value] : values)
        all.push_back({std::string(section), key, value});
    WriteValues(all);
}

void IniFile::WriteValues(const std::vector<IniValue>& values,
                          const std::vector<std::string>& ifThere, FileAccess access) {
    const auto fail = [this] { return IniFileError("Unable to write to " + PathText(path_)); };
    std::string bytes;
    const FileRead read = ReadFile(path_, [&](std::string_view piece) {
        bytes.append(piece);
        return true;
    });
    if (Unread(read))
        throw fail();
    ProfileBytes file = DecodeProfile(bytes);
    // Asked of the file as it was read, in the same bytes that are then updated.
    std::vector<std::string> absent;
    for (const std::string& section : ifThere)
        if (!HasProfileSection(file.text, section))
            absent.push_back(section);
    for (const IniValue& v : values)
        if (std::find(absent.begin(), absent.end(), v.section) == absent.end())
            file.text = SetProfileValue(file.text, v.section, v.key, v.value, NativeNewline());
    // The first save into the user's folder makes the folder, as the user's files are made.
    std::error_code ec;
    std::filesystem::create_directories(path_.parent_path(), ec);
    if (!ReplaceFileContents(path_, EncodeProfile(file), access))
        throw fail();
}

std::string PathText(const std::filesystem::path& path) {
    // "C:/x/config.ini" reads C:\x\config.ini on Windows; elsewhere nothing changes.
    const std::u8string text = std::filesystem::path(path).make_preferred().u8string();
    return std::string(text.begin(), text.end());
}

} // namespace tarvik
