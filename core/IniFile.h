// A private-profile INI file: every read and every write goes to the file itself.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tarvik {

/// Raised when a value cannot be written; the message is "Unable to write to <full path>".
class IniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class IniFile {
public:
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& FileName() const { return path_; }

    /// The value of `key` in `section`, or `fallback` when the file, section or key is missing
    /// or unreadable. Never throws.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback) const;
    /// The values of several keys of one section, read in one pass over the file; nothing for a
    /// key that is missing, and for every key when the file is missing or unreadable.
    std::vector<std::optional<std::string>>
    ReadStrings(std::string_view section, const std::vector<std::string_view>& keys) const;
    /// The value read as an integer, or `fallback` when it is missing or not a number.
    std::int32_t ReadInteger(std::string_view section, std::string_view key,
                             std::int32_t fallback) const;
    /// The value read as an integer with the default 1 or 0; any non-zero value is true.
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    /// Sets one value and replaces the file in one crash-safe step, creating the file and the
    /// section when they are missing. Throws IniFileError when the file cannot be written.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    /// Sets several values of a section, in order, and replaces the file once: a crash or a
    /// failure leaves either all of them written or none.
    void WriteStrings(std::string_view section,
                      const std::vector<std::pair<std::string, std::string>>& values);
    /// How WriteInteger and WriteBool spell their values: signed decimal, and "1" or "0".
    static std::string IntegerText(std::int32_t value) { return std::to_string(value); }
    static std::string BoolText(bool value) { return value ? "1" : "0"; }
    /// How ReadInteger and ReadBool take a value read as text (nothing when the key is missing):
    /// a number by the file's rules, or `fallback`; a Boolean is any number but 0.
    static std::int32_t IntegerOf(const std::optional<std::string>& text, std::int32_t fallback);
    static bool BoolOf(const std::optional<std::string>& text, bool fallback);

    /// Writes the signed decimal of `value`.
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    /// Writes "1" or "0".
    void WriteBool(std::string_view section, std::string_view key, bool value);

private:
    std::filesystem::path path_;
};

/// A path as UTF-8 text, for messages.
std::string PathText(const std::filesystem::path& path);

} // namespace tarvik
