// File helpers that never lose data: atomic replacement, setting a damaged
// file aside, and one process at a time on a data folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng::files {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> read(const std::filesystem::path& path);

// Writes a temporary file of a name no other write uses beside `path`,
// flushes and syncs it, then renames it over `path`: a crash leaves either
// the old or the new file, never half of one. False (logged) on any failure;
// the old file is then untouched and no temporary file or descriptor is left.
bool writeAtomic(const std::filesystem::path& path, std::string_view bytes);

// Removes the temporary files that writes into `folder` left behind when a
// process was killed mid-write. Only call it while holding the folder's lock.
void removeStaleTemps(const std::filesystem::path& folder);

// Moves a damaged file to "<name>.damaged" (then ".damaged.1", ".damaged.2", ...:
// an earlier damaged copy is never overwritten). Returns the new path, or
// empty when it could not be moved.
std::filesystem::path setAside(const std::filesystem::path& path);

// An exclusive lock on a folder, held through a lock file inside it for the
// life of the object (and released by the system when the process dies).
class FolderLock {
public:
    // Fails at once (ok() false) when another process holds the lock.
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool ok() const { return fd_ >= 0; }
    // Why the lock was not taken ("held by another process" or the system's reason).
    const std::string& error() const { return error_; }

    static constexpr const char* kFileName = ".lock";

private:
    int fd_ = -1;
    std::string error_;
};

// A name fit to be one folder name: letters, digits, '.', '_' and '-', not
// empty, not "." or "..", no separator.
bool isPlainName(std::string_view name);

}  // namespace eng::files
