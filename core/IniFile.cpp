#include "IniFile.h"

#include "AtomicFile.h"
#include "IntegerText.h"
#include "ProfileEncoding.h"
#include "ProfileText.h"

namespace tarvik {
namespace {

#ifdef _WIN32
constexpr std::string_view kNativeNewline = "\r\n";
#else
constexpr std::string_view kNativeNewline = "\n";
#endif

} // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
    const std::optional<std::string> bytes = ReadWholeFile(path_);
    if (!bytes)
        return std::string(fallback);
    const ProfileBytes file = DecodeProfile(*bytes);
    return FindProfileValue(file.text, section, key).value_or(std::string(fallback));
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key,
                                  std::int32_t fallback) const {
    return StrToIntDef(ReadString(section, key, ""), fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    ProfileBytes file;
    if (FileExists(path_)) {
        const std::optional<std::string> bytes = ReadWholeFile(path_);
        if (!bytes)
            throw IniFileError("Unable to write to " + PathText(path_));
        file = DecodeProfile(*bytes);
    }
    file.text = SetProfileValue(file.text, section, key, value, kNativeNewline);
    if (!ReplaceFileContents(path_, EncodeProfile(file)))
        throw IniFileError("Unable to write to " + PathText(path_));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

std::string PathText(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace tarvik
