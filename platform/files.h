// Whole-file reads and safe replacement of files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The file's bytes, or nothing when it cannot be opened. The path goes through resolvePath.
std::optional<std::string> readFile(std::string_view path);

// Writes to a temporary file beside the target and renames it over the target, so a crash
// or a full disk never loses the old file. Returns false (and leaves the old file) on failure.
bool writeFileSafely(std::string_view path, std::string_view bytes);

// Appends bytes to a file, creating it when missing.
bool appendFile(std::string_view path, std::string_view bytes);

// The regular files of a folder whose names end in "." + extension in any case, as cp1252
// names sorted ignoring case; names without a cp1252 form are left out. A missing folder gives
// no names. The path goes through resolvePath.
std::vector<std::string> listFiles(std::string_view folder, std::string_view extension);

} // namespace plat
