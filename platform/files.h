// Whole-file reads and safe replacement of files.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The largest small data file (texts, settings, records) the readers take: every real one is
// far smaller, and a file beyond it is refused before any of it is read.
inline constexpr std::size_t kSmallFileLimit = 1 << 20;

enum class ReadStatus {
    ok,
    missing,    // no such file
    unreadable, // it exists but could not be read: no permission, a folder, an input/output error
    tooLarge,   // larger than the reader's limit
};

struct TFileRead {
    ReadStatus status = ReadStatus::missing;
    std::string bytes;  // the whole file when ok
    std::string reason; // the system's reason when unreadable, the size when too large

    bool ok() const { return status == ReadStatus::ok; }
    // For the error log, after the file's name: "cannot be read (Permission denied)".
    std::string problem() const;
};

// Reads a whole file of at most `limit` bytes. A file that exists but could not be read, or is
// too large, is not replaced by writeFileSafely in this run (what the program did not read it
// must not write over) unless a later read finds it readable or gone. The path goes through
// resolvePath.
TFileRead readSmallFile(std::string_view path, std::size_t limit = kSmallFileLimit);

// The file's bytes, or nothing when it cannot be read (no size limit). The path goes through resolvePath.
std::optional<std::string> readFile(std::string_view path);

// Writes to a temporary file beside the target (isTemporaryName) and renames it over the target,
// so a crash or a full disk never loses the old file. Returns false (and leaves the old file) on
// failure, and for a target that could not be read in this run.
bool writeFileSafely(std::string_view path, std::string_view bytes);

// Renames a file over another, as one step of the file system; false when it failed.
bool renameFile(std::string_view from, std::string_view to);

// True for the names writeFileSafely gives its temporary files.
bool isTemporaryName(std::string_view fileName);

// Removes the temporary files of writeFileSafely that a killed run left in a folder.
void removeStaleTemporaries(std::string_view folder);

// Appends bytes to a file, creating it when missing; false when not every byte was written.
bool appendFile(std::string_view path, std::string_view bytes);

// The regular files of a folder whose names end in "." + extension in any case, as cp1252
// names sorted ignoring case; names without a cp1252 form are left out. A missing folder gives
// no names. The path goes through resolvePath.
std::vector<std::string> listFiles(std::string_view folder, std::string_view extension);

// Tests make reads fail as a file system would: the function gets each resolved path and
// returns the errno to fail its read with, or 0. An empty function ends the faults.
void injectReadFaults(std::function<int(const std::string& path)> fault);
// Likewise for renames (writeFileSafely's included): the errno to fail with, or 0. A test may
// also end its process there, as a kill between two renames would.
void injectRenameFaults(std::function<int(const std::string& from, const std::string& to)> fault);

} // namespace plat
