// What each platform's ini/AtomicFile_<platform>.cpp gives the shared steps of AtomicFile.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "ini/AtomicFile.h"

namespace tarvik {

/// ReadFile of a path that names a regular file.
FileRead ReadRegularFile(const std::filesystem::path& path,
                         const std::function<bool(std::string_view)>& piece);
/// Puts the file's data on the disk before it takes the old file's place.
bool FlushToDisk(std::FILE* f);
/// Makes a finished rename in `folder` survive a power cut, where the platform asks for it.
void FlushFolder(const std::filesystem::path& folder);
/// Whether the system lets this user write `path`, asked without changing it: replacing the
/// file would get past a read-only file's mark.
bool MayWrite(const std::filesystem::path& path);
/// Gives the new file `temporary` what it must keep of the file it replaces, whose status is
/// `old`: its permission bits, where the platform has them, less those of others than its owner
/// with `access` OwnerOnly.
void KeepPermissions(const std::filesystem::path& temporary,
                     const std::filesystem::file_status& old, FileAccess access);
/// Puts the finished `temporary` in the place of `target` in one step, so that there is no
/// moment without the file; `exists` says whether there is an old one.
bool MoveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& target,
                   bool exists);
/// Writes `bytes` over the file itself. Where the contents grow, the room is taken first, so a
/// full disk fails the save before any byte has changed. With `access` OwnerOnly the file's
/// bits for others than its owner are dropped first.
bool RewriteInPlace(const std::filesystem::path& target, std::string_view bytes, FileAccess access);

} // namespace tarvik
