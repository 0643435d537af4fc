// File helpers that never lose data: atomic replacement and setting a
// damaged file aside.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng::files {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> read(const std::filesystem::path& path);

// Writes a temporary file beside `path`, flushes and syncs it, then renames it
// over `path`: a crash leaves either the old or the new file, never half of one.
bool writeAtomic(const std::filesystem::path& path, std::string_view bytes);

// Moves a damaged file to "<name>.damaged" (then ".damaged.1", ".damaged.2", ...:
// an earlier damaged copy is never overwritten). Returns the new path, or
// empty when it could not be moved.
std::filesystem::path setAside(const std::filesystem::path& path);

}  // namespace eng::files
