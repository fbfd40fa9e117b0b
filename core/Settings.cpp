#include "Settings.h"

#include "ini/IniFile.h"
#include "ini/IntegerText.h"

namespace tarvik {
namespace {

// Sets a key's field from the text read for it, as IniFile's typed reads take it, or from the
// key's read default.
void ReadKey(const std::optional<std::string>& text, const SettingsKey& key, Settings& s) {
    std::visit(
        [&](auto field) {
            using Value = std::remove_reference_t<decltype(s.*field)>;
            if constexpr (std::is_same_v<Value, bool>)
                s.*field = IniFile::BoolOf(text, key.readDefault != 0);
            else
                s.*field = static_cast<Value>(IniFile::IntegerOf(text, key.readDefault));
        },
        key.field);
}

// The text a key is written as, spelled as IniFile's typed writes spell it.
std::string KeyText(const SettingsKey& key, const Settings& s) {
    return std::visit(
        [&](auto field) -> std::string {
            if constexpr (std::is_same_v<std::remove_cvref_t<decltype(s.*field)>, bool>)
                return IniFile::BoolText(s.*field);
            else
                return IniFile::IntegerText(static_cast<std::int32_t>(s.*field));
        },
        key.field);
}

} // namespace

Settings DesignSettings() {
    Settings s;
    for (const SettingsKey& key : kSettingsKeys)
        std::visit(
            [&](auto field) {
                using Value = std::remove_reference_t<decltype(s.*field)>;
                s.*field = static_cast<Value>(key.designValue);
            },
            key.field);
    return s;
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
    for (const SettingsKey& key : kSettingsKeys)
        values.push_back({std::string(key.section), std::string(key.name), KeyText(key, settings)});
    IniFile(configFile).WriteValues(values);
}

} // namespace tarvik
