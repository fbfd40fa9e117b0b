// Reading a file in pieces, and crash-safe replacement of its contents.
#pragma once

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string_view>

namespace tarvik {

/// What reading a file came to.
enum class FileRead {
    Missing, // no regular file there (a directory of that name does not count)
    Done,    // read to its end, or as far as the reader wanted
    Denied,  // there, but this user may not read it
    Held,    // there, but another program holds it, longer than a brief hold is waited for
    Failed,  // there, but it could not be read (to its end) for another reason
};

/// Whether the file was there but could not be read.
constexpr bool Unread(FileRead read) {
    return read != FileRead::Missing && read != FileRead::Done;
}

/// Reads a regular file in pieces of 64 KiB and hands each to `piece`, which returns false when
/// it needs no more; memory stays small whatever the file holds.
FileRead ReadFile(const std::filesystem::path& path,
                  const std::function<bool(std::string_view)>& piece);

/// Who may read a file a save writes.
enum class FileAccess {
    Kept,      // as the old file allowed, or as the system gives a new file
    OwnerOnly, // its owner alone (a file that holds secrets): on Linux mode 0600 or less
};

/// What creating a new file came to.
enum class Creation {
    Created,
    Exists, // the name was taken
    Denied, // the folder's rights refused it
    Failed, // anything else
};

/// A file made by CreateNewFile: open for binary writing when `result` is Created, else null.
struct NewFile {
    std::FILE* file = nullptr;
    Creation result = Creation::Failed;
};

/// Creates `path` for binary writing only if nothing of that name is there yet: an existing file
/// is never opened, let alone truncated. On Windows it is made hidden, as a file that is not yet
/// the user's. With `access` OwnerOnly it is made readable by its owner only (Linux: mode 0600),
/// so that there is no moment at which others may read it. When a step after the creation
/// fails, the file is removed again.
NewFile CreateNewFile(const std::filesystem::path& path, FileAccess access = FileAccess::Kept);

/// Replaces the contents of `path` so that a crash at any moment leaves either the old or the
/// new contents: the bytes go to a new file in the same folder, are flushed to disk, and that
/// file takes the old one's place in one step (on Windows with its attributes, waiting about a
/// second for another program that holds it open for a moment). A symbolic link is
/// followed, so the link stays a link. An existing file that may not be written is left alone.
/// Where the folder takes no new file but the file itself may be written, it is rewritten in
/// place: the one case in which a crash during the save can leave it part old, part new.
/// With `access` OwnerOnly the file is left readable by its owner only, whatever the old file
/// allowed (on Linux its group's and others' bits are dropped); on Windows the user's folder's
/// rights already keep others out. Returns false on any failure, with the file whole and
/// nothing left behind.
bool ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes,
                         FileAccess access = FileAccess::Kept);

} // namespace tarvik
