// Reading a file in pieces, and crash-safe replacement of its contents.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace tarvik {

/// What reading a file came to.
enum class FileRead {
    Missing, // no regular file there (a directory of that name does not count)
    Done,    // read to its end, or as far as the reader wanted
    Failed,  // there, but it could not be read (to its end)
};

/// Reads a regular file in pieces of 64 KiB and hands each to `piece`, which returns false when
/// it needs no more; memory stays small whatever the file holds.
FileRead ReadFile(const std::filesystem::path& path,
                  const std::function<bool(std::string_view)>& piece);

/// Replaces the contents of `path` so that a crash at any moment leaves either the old or the
/// new contents: the bytes go to a new file in the same folder, are flushed to disk, and that
/// file is renamed over the old one. A symbolic link is followed, so the link stays a link.
/// An existing file that may not be written is left alone. Returns false on any failure, with
/// nothing left behind.
bool ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes);

} // namespace tarvik
