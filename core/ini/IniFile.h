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

#include "ini/AtomicFile.h"

namespace tarvik {

/// Raised when a value cannot be written; the message is "Unable to write to <full path>".
class IniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One value of a write: its section, its key, its text.
struct IniValue {
    std::string section, key, value;
};

class IniFile {
public:
    explicit IniFile(std::filesystem::path path);

    /// The values of several keys of one section, read in one pass over the file that stops as
    /// soon as they are known: nothing for a key that is missing, and nothing at all when the
    /// file does not exist (or is not a regular file). A file that cannot be read gives nothing
    /// for every key, and says why in `read` when given. Never throws.
    std::optional<std::vector<std::optional<std::string>>>
    ReadStrings(std::string_view section, const std::vector<std::string_view>& keys,
                FileRead* read = nullptr) const;
    /// Sets several values of a section, in order, and replaces the file once, crash-safe,
    /// creating the file, its folders and the section when they are missing: a crash or a
    /// failure leaves either all of them written or none. Throws IniFileError when the file
    /// cannot be written.
    void WriteStrings(std::string_view section,
                      const std::vector<std::pair<std::string, std::string>>& values);
    /// The same for values of several sections, in order, in one replacement of the file; the
    /// values of a section named in `ifThere` only when the file already has that section (its
    /// name in any case), so that a save adds no section that would read back the same without it.
    /// With `access` OwnerOnly the file is left readable by its owner only (ReplaceFileContents).
    void WriteValues(const std::vector<IniValue>& values,
                     const std::vector<std::string>& ifThere = {},
                     FileAccess access = FileAccess::Kept);

    /// How integers and Booleans are written: signed decimal, and "1" or "0".
    static std::string IntegerText(std::int32_t value) { return std::to_string(value); }
    static std::string BoolText(bool value) { return value ? "1" : "0"; }
    /// How a value read as text (nothing when the key is missing) is taken: a number by the
    /// file's rules, or `fallback`; a Boolean is any number but 0.
    static std::int32_t IntegerOf(const std::optional<std::string>& text, std::int32_t fallback);
    static bool BoolOf(const std::optional<std::string>& text, bool fallback);

private:
    std::filesystem::path path_;
};

/// The line break that a new line of config.ini gets: CR LF on Windows, as its editors write
/// them, LF on Linux.
std::string_view NativeNewline();

/// A path as UTF-8 text with the system's separators, for messages.
std::string PathText(const std::filesystem::path& path);

} // namespace tarvik
