// Whole-file reads and crash-safe replacement of a file's contents.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

/// True when `path` names an existing regular file (a directory of that name does not count).
bool FileExists(const std::filesystem::path& path);

/// The bytes of a regular file; nothing when it is missing, not a regular file or unreadable.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

/// Replaces the contents of `path` so that a crash at any moment leaves either the old or the
/// new contents: the bytes go to a new file in the same folder, are flushed to disk, and that
/// file is renamed over the old one. A symbolic link is followed, so the link stays a link.
/// An existing file that may not be written is left alone. Returns false on any failure, with
/// nothing left behind.
bool ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);

} // namespace tarvik
