#include "SavedFile.h"

#include <algorithm>
#include <type_traits>
#include <variant>

std::string KeyValue(const tarvik::SettingsKey& key, const tarvik::Settings& s) {
    return std::visit(
        [&](auto field) -> std::string {
            using Value = std::remove_cvref_t<decltype(s.*field)>;
            if constexpr (std::is_same_v<Value, std::string>) {
                const std::string& text = s.*field;
                const bool quoted = text.size() >= 2 && (text[0] == '"' || text[0] == '\'') &&
                                    text.back() == text[0];
                return quoted ? '"' + text + '"' : text;
            } else if constexpr (std::is_same_v<Value, bool>) {
                return s.*field ? "1" : "0";
            } else {
                return std::to_string(static_cast<std::int32_t>(s.*field));
            }
        },
        key.field);
}

std::string ReadDefaultValue(const tarvik::SettingsKey& key) {
    using Text = std::string tarvik::Settings::*;
    return std::holds_alternative<Text>(key.field) ? "" : std::to_string(key.readDefault);
}

std::string SavedKeys(const tarvik::Settings& s, std::string_view newline,
                      std::initializer_list<std::string_view> skip, std::string_view section) {
    std::string text;
    for (const tarvik::SettingsKey& key : tarvik::kSettingsKeys) {
        if (key.section != section || std::find(skip.begin(), skip.end(), key.name) != skip.end())
            continue;
        text.append(key.name).append("=").append(KeyValue(key, s)).append(newline);
    }
    return text;
}

std::string OtherSections(const tarvik::Settings& s, std::string_view newline) {
    std::string text;
    std::string_view section = tarvik::kSection;
    for (const tarvik::SettingsKey& key : tarvik::kSettingsKeys) {
        if (key.section == section || key.section == tarvik::kSection)
            continue;
        const auto differs = [&](const tarvik::SettingsKey& k) {
            return k.section == key.section && KeyValue(k, s) != ReadDefaultValue(k);
        };
        section = key.section;
        if (std::none_of(tarvik::kSettingsKeys.begin(), tarvik::kSettingsKeys.end(), differs))
            continue;
        text.append(newline).append("[").append(section).append("]").append(newline);
        text.append(SavedKeys(s, newline, {}, section));
    }
    return text;
}

std::string SavedFile(const tarvik::Settings& s, std::string_view newline) {
    return "[" + std::string(tarvik::kSection) + "]" + std::string(newline) +
           SavedKeys(s, newline) + OtherSections(s, newline);
}
