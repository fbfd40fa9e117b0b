#include "Settings.h"

#include "ini/IniFile.h"
#include "ini/IntegerText.h"
#include "ini/ProfileText.h"

#include <algorithm>
#include <stdexcept>

namespace tarvik {
namespace {

// Sets a key's field from the text read for it, as IniFile's typed reads take it, or from the
// key's read default.
void ReadKey(const std::optional<std::string>& text, const SettingsKey& key, Settings& s) {
    std::visit(
        [&](auto field) {
            using Value = std::remove_reference_t<decltype(s.*field)>;
            if constexpr (std::is_same_v<Value, std::string>) {
                s.*field = KeptText(key, text.value_or(""));
            } else if constexpr (std::is_same_v<Value, bool>) {
                s.*field = IniFile::BoolOf(text, key.readDefault != 0);
            } else {
                const std::int32_t value = IniFile::IntegerOf(text, key.readDefault);
                const bool inRange = value >= key.lowest && value <= key.highest;
                s.*field = static_cast<Value>(inRange ? value : key.readDefault);
            }
        },
        key.field);
}

// The length of the UTF-8 sequence that `lead` begins, or 0 when it begins none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Whether text[at, at + length) is one well-formed UTF-8 character: no overlong form, no
// surrogate, nothing past U+10FFFF.
bool WellFormed(std::string_view text, std::size_t at, std::size_t length) {
    if (length == 0 || at + length > text.size())
        return false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80)
            return false;
    if (length == 3)
        return !(byte(0) == 0xE0 && byte(1) < 0xA0) && !(byte(0) == 0xED && byte(1) >= 0xA0);
    if (length == 4)
        return !(byte(0) == 0xF0 && byte(1) < 0x90) && !(byte(0) == 0xF4 && byte(1) >= 0x90);
    return true;
}

// The text a key is written as, spelled as IniFile's typed writes spell it; a text as TitleOf
// keeps it, quoted so that the read gives it back.
std::string KeyText(const SettingsKey& key, const Settings& s) {
    return std::visit(
        [&](auto field) -> std::string {
            using Value = std::remove_cvref_t<decltype(s.*field)>;
            if constexpr (std::is_same_v<Value, std::string>)
                return QuotedProfileValue(KeptText(key, s.*field));
            else if constexpr (std::is_same_v<Value, bool>)
                return IniFile::BoolText(s.*field);
            else
                return IniFile::IntegerText(static_cast<std::int32_t>(s.*field));
        },
        key.field);
}

// Whether a save may leave the key out: its value reads back the same from a file without it,
// since a missing key reads as its read default (not its design value, which only a start
// without any file shows).
bool ReadsAsMissing(const SettingsKey& key, const Settings& s) {
    Settings missing = s;
    ReadKey(std::nullopt, key, missing);
    return std::visit(
        [&](auto field) {
            using Value = std::remove_cvref_t<decltype(s.*field)>;
            if constexpr (std::is_same_v<Value, std::string>)
                return KeptText(key, s.*field) == missing.*field;
            else
                return s.*field == missing.*field;
        },
        key.field);
}

// Where a character of UTF-8 `text` that begins at `at` ends; a byte that begins none is one.
std::size_t CharacterEnd(std::string_view text, std::size_t at) {
    const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
    return WellFormed(text, at, length) ? at + length : at + 1;
}

std::string_view TrimSpaces(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

Settings DesignSettings() {
    Settings s;
    for (const SettingsKey& key : kSettingsKeys)
        std::visit(
            [&](auto field) {
                using Value = std::remove_reference_t<decltype(s.*field)>;
                if constexpr (std::is_same_v<Value, std::string>)
                    s.*field = {};
                else
                    s.*field = static_cast<Value>(key.designValue);
            },
            key.field);
    return s;
}

const SettingsKey& KeyOf(std::string_view section, std::string_view name) {
    for (const SettingsKey& key : kSettingsKeys)
        if (key.section == section && key.name == name)
            return key;
    throw std::out_of_range("no key " + std::string(name) + " in [" + std::string(section) + "]");
}

std::int64_t NumberIn(const Settings& s, const SettingsKey& key) {
    if (const auto* number = std::get_if<std::uint32_t Settings::*>(&key.field))
        return s.**number;
    return s.*std::get<bool Settings::*>(key.field) ? 1 : 0;
}

void SetNumber(Settings& s, const SettingsKey& key, std::int64_t value) {
    const std::int64_t kept = std::clamp<std::int64_t>(value, key.lowest, key.highest);
    if (const auto* number = std::get_if<std::uint32_t Settings::*>(&key.field))
        s.** number = static_cast<std::uint32_t>(kept);
    else
        s.*std::get<bool Settings::*>(key.field) = kept != 0;
}

const std::string& TextIn(const Settings& s, const SettingsKey& key) {
    return s.*std::get<std::string Settings::*>(key.field);
}

void SetText(Settings& s, const SettingsKey& key, std::string_view text) {
    s.*std::get<std::string Settings::*>(key.field) = KeptText(key, text);
}

std::string KeptText(const SettingsKey& key, std::string_view text) {
    std::string kept = TitleOf(text);
    if (key.wellFormed && !key.wellFormed(kept))
        kept.clear();
    return kept;
}

std::string PlainText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = CharacterEnd(text, at);
        const std::string_view c = text.substr(at, end - at);
        const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(c[i]); };
        const bool control = (c.size() == 1 && (byte(0) < 0x20 || byte(0) == 0x7F)) ||
                             (c.size() == 2 && byte(0) == 0xC2 && byte(1) < 0xA0);
        const bool separator = c == "\xE2\x80\xA8" || c == "\xE2\x80\xA9"; // U+2028, U+2029
        out.append(control || separator ? std::string_view(" ") : c);
        at = end;
    }
    return out;
}

std::string CutToCharacters(std::string_view text, std::size_t count) {
    std::size_t at = 0;
    for (std::size_t characters = 0; at < text.size() && characters < count; ++characters)
        at = CharacterEnd(text, at);
    return std::string(text.substr(0, at));
}

std::string TitleOf(std::string_view text) {
    // A title is taken whole or not at all: every byte must be well-formed, past the cut too.
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        if (!WellFormed(text, at, length))
            return {};
        at += length;
    }
    // Trimmed before the cut, so that spaces at the start take no room, and after it, since the
    // cut may leave one at the end.
    const std::string plain = PlainText(text);
    return std::string(TrimSpaces(CutToCharacters(TrimSpaces(plain), kTitleLength)));
}

std::filesystem::path ConfigPath(const std::filesystem::path& folder) {
    return folder / "config.ini";
}

Settings ResolveStartup(const std::filesystem::path& configFile,
                        std::optional<std::string_view> firstArgument, FileRead* read) {
    Settings s = DesignSettings();
    const IniFile file(configFile);
    // Section by section, each in one pass; only a file that exists replaces the design values:
    // with its keys, or their read defaults.
    for (std::size_t first = 0; first < kSettingsKeys.size();) {
        std::size_t end = first;
        std::vector<std::string_view> names;
        for (; end < kSettingsKeys.size() &&
               kSettingsKeys[end].section == kSettingsKeys[first].section;
             ++end)
            names.push_back(kSettingsKeys[end].name);
        FileRead outcome = FileRead::Done;
        const auto texts = file.ReadStrings(kSettingsKeys[first].section, names, &outcome);
        if (read)
            *read = outcome;
        if (!texts || Unread(outcome)) {
            s = DesignSettings(); // not one value of a file that was not read whole
            break;
        }
        for (std::size_t i = first; i < end; ++i)
            ReadKey((*texts)[i - first], kSettingsKeys[i], s);
        first = end;
    }
    if (firstArgument) {
        // Minutes times 60 in 32 bits, taken as unsigned: -1 becomes 2^32 - 60 seconds.
        const auto minutes = static_cast<std::uint32_t>(StrToIntDef(*firstArgument, 0));
        s.Tarvik = minutes * 60u;
    }
    if (s.Tarvik == 0)
        s.Tarvik = kFallbackDuration;
    return s;
}

void SaveSettings(const ConfigFiles& files, const Settings& settings) {
    if (!files.unwritable.empty())
        throw IniFileError("Unable to write to config.ini: " + files.unwritable);
    SaveSettings(files.own, settings);
}

void SaveSettings(const std::filesystem::path& configFile, const Settings& settings) {
    std::vector<IniValue> values;
    std::vector<std::string> ifThere; // sections written only where the file has them
    for (std::size_t first = 0; first < kSettingsKeys.size();) {
        const std::string_view section = kSettingsKeys[first].section;
        bool differs = false;
        std::size_t end = first;
        for (; end < kSettingsKeys.size() && kSettingsKeys[end].section == section; ++end) {
            const SettingsKey& key = kSettingsKeys[end];
            values.push_back({std::string(section), std::string(key.name), KeyText(key, settings)});
            differs = differs || !ReadsAsMissing(key, settings);
        }
        // The design's section is written as the design writes it, whatever its values; a
        // section left out reads back as the values kept.
        if (section != kSection && !differs)
            ifThere.emplace_back(section);
        first = end;
    }
    // A file that holds the remote's secrets is its owner's alone.
    const bool secrets =
        !KeptText(KeyOf(kRemoteSection, "ControlToken"), settings.ControlToken).empty() ||
        !KeptText(KeyOf(kRemoteSection, "ViewToken"), settings.ViewToken).empty();
    IniFile(configFile)
        .WriteValues(values, ifThere, secrets ? FileAccess::OwnerOnly : FileAccess::Kept);
}

} // namespace tarvik
