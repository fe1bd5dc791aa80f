/*
 * Reads, lists and replaces whole files so that writeFileSafely does not replace one the program
 * failed to read. readSmallFile records the absolute path of a file it found but could not take in
 * full, and writeFileSafely refuses that path until a later read succeeds or finds the file gone.
 * A write goes to a temporary file beside the target, is flushed, then renamed into place;
 * removeStaleTemporaries recognises leftovers by their names. The set of unread paths and the two
 * fault functions are shared by the whole process.
 */
#include "platform/files.h"

#include "platform/cp1252.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

std::function<int(const std::string&)> readFault;
std::function<int(const std::string&, const std::string&)> renameFault;

// Both renameFile and writeFileSafely come through here, so an injected fault reaches either of
// them and sets errno as a real failed rename would.
bool renameResolved(const std::string& from, const std::string& to) {
    if (renameFault)
        if (const int error = renameFault(from, to); error != 0) {
            errno = error;
            return false;
        }
    return std::rename(from.c_str(), to.c_str()) == 0;
}

// Files that could not be read in this run, by their absolute path.
std::set<std::string>& unreadFiles() {
    static std::set<std::string> files;
    return files;
}

// Makes the keys of unreadFiles: normalised, so "a/../b.txt" and "b.txt" mark the same file. When
// the absolute path cannot be found, the path as given serves instead.
std::string absolute(const std::string& resolved) {
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(resolved, ec);
    return (ec ? std::filesystem::path(resolved) : p).lexically_normal().string();
}

TFileRead unreadable(const std::string& resolved, int error) {
    unreadFiles().insert(absolute(resolved));
    return {ReadStatus::unreadable, {}, std::strerror(error)};
}

constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kTemporaryRandom = 6; // the characters mkstemps fills in

bool randomPart(std::string_view s) {
    return s.size() == kTemporaryRandom &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A random part as mkstemp makes it, and not a word such as "backup" or "BACKUP": a digit, or
// both cases.
bool randomLooking(std::string_view s) {
    auto any = [&](int (*test)(int)) {
        return std::any_of(s.begin(), s.end(), [&](unsigned char c) { return test(c) != 0; });
    };
    return randomPart(s) && (any(isdigit) || (any(isupper) && any(islower)));
}

} // namespace

std::string TFileRead::problem() const {
    switch (status) {
    case ReadStatus::ok:
        return "was read";
    case ReadStatus::missing:
        return "is missing";
    case ReadStatus::unreadable:
        return "cannot be read (" + reason + ")";
    case ReadStatus::tooLarge:
        return "is far too large to be real (" + reason + " bytes)";
    }
    return {};
}

TFileRead readSmallFile(std::string_view path, std::size_t limit) {
    const std::string resolved = resolvePath(path);
    // A fault applies just to files that exist, so a missing file still reports missing.
    if (readFault)
        if (const int error = readFault(resolved); error != 0 && fileExists(resolved))
            return unreadable(resolved, error);
    // Not blocking on open: a pipe in place of a file must not hold the program.
    const int fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR counts as missing too: a parent in the path is itself no folder, so the file
        // cannot exist.
        if (errno != ENOENT && errno != ENOTDIR) return unreadable(resolved, errno);
        unreadFiles().erase(absolute(resolved)); // gone since: nothing left to keep
        return {};
    }
    TFileRead result;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result = unreadable(resolved, errno);
    } else if (S_ISDIR(st.st_mode)) {
        result = unreadable(resolved, EISDIR);
    } else if (!S_ISREG(st.st_mode)) {
        result = unreadable(resolved, EINVAL);
        result.reason = "not a regular file";
    } else if (static_cast<std::size_t>(st.st_size) > limit) {
        unreadFiles().insert(absolute(resolved));
        result = {ReadStatus::tooLarge, {}, std::to_string(st.st_size)};
    } else {
        result.status = ReadStatus::ok;
        char buffer[65536];
        for (;;) {
            // A read may return less than asked, so the loop runs to the 0 that marks the end; an
            // EINTR from a signal merely repeats the call.
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = unreadable(resolved, errno);
                break;
            }
            if (n == 0) break;
            result.bytes.append(buffer, static_cast<std::size_t>(n));
            if (result.bytes.size() > limit) { // grew while being read
                unreadFiles().insert(absolute(resolved));
                result = {ReadStatus::tooLarge, {}, std::to_string(result.bytes.size()) + "+"};
                break;
            }
        }
    }
    ::close(fd);
    if (result.ok()) unreadFiles().erase(absolute(resolved)); // read after all: the caller knows it now
    return result;
}

std::optional<std::string> readFile(std::string_view path) {
    TFileRead read = readSmallFile(path, static_cast<std::size_t>(-1));
    if (!read.ok()) return std::nullopt;
    return std::move(read.bytes);
}

// write may take part of the bytes, so each round drops what was taken and offers the rest. A
// result of 0 counts as failure, as repeating it could loop forever.
static bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool writeFileSafely(std::string_view path, std::string_view bytes) {
    const std::string target = resolvePath(path);
    if (unreadFiles().count(absolute(target))) return false;
    // The temporary file lies in the target's folder because a rename cannot cross file systems.
    // mkstemps fills in the six X and keeps the four characters of ".tmp", whose length is its
    // second argument.
    std::string temp = target + "." + std::string(kTemporaryRandom, 'X') + std::string(kTemporarySuffix);
    const int fd = ::mkstemps(temp.data(), static_cast<int>(kTemporarySuffix.size()));
    if (fd < 0) return false;
    // The bytes must reach the disk before the rename; otherwise a crash could leave the target's
    // name on an empty or partial file.
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when the write failed, and its
    // own error also counts.
    ok = (::close(fd) == 0) && ok;
    // mkstemps creates the file for its owner alone; 0644 lets others read the result.
    if (ok) ::chmod(temp.c_str(), 0644);
    if (!ok || !renameResolved(temp, target)) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool renameFile(std::string_view from, std::string_view to) {
    return renameResolved(resolvePath(from), resolvePath(to));
}

bool isTemporaryName(std::string_view name) {
    // Longer than 4 + 6 + 1 = 11 characters leaves at least one for the target's name:
    // "a.Xy12Zq.tmp" has 12 and passes.
    if (name.size() <= kTemporarySuffix.size() + kTemporaryRandom + 1 ||
        name.substr(name.size() - kTemporarySuffix.size()) != kTemporarySuffix)
        return false;
    name.remove_suffix(kTemporarySuffix.size());
    return name[name.size() - kTemporaryRandom - 1] == '.' && randomPart(name.substr(name.size() - kTemporaryRandom));
}

void removeStaleTemporaries(std::string_view folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir = resolvePath(folder);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        // Earlier builds named them <target>.XXXXXX, beside the target they were to replace.
        const bool earlier = name.size() > kTemporaryRandom + 1 && name[name.size() - kTemporaryRandom - 1] == '.' &&
                             randomLooking(name.substr(name.size() - kTemporaryRandom)) &&
                             fs::is_regular_file(dir / name.substr(0, name.size() - kTemporaryRandom - 1), ec);
        // Without the .tmp ending a name alone is weak evidence, so such a file is removed only
        // while the target it names still exists.
        if (isTemporaryName(name) || earlier) fs::remove(it->path(), ec);
    }
}

bool appendFile(std::string_view path, std::string_view bytes) {
    const int fd = ::open(resolvePath(path).c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const bool ok = writeAll(fd, bytes);
    return (::close(fd) == 0) && ok;
}

void injectReadFaults(std::function<int(const std::string& path)> fault) {
    readFault = std::move(fault);
    // Ending the faults also forgets the marked paths, so later writes to those files are not
    // refused.
    if (!readFault) unreadFiles().clear();
}

void injectRenameFaults(std::function<int(const std::string& from, const std::string& to)> fault) {
    renameFault = std::move(fault);
}

namespace {

std::string lowered(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

std::vector<std::string> listFiles(std::string_view folder, std::string_view extension) {
    std::vector<std::string> names;
    const std::string suffix = "." + lowered(std::string(extension));
    std::error_code ec;
    for (std::filesystem::directory_iterator it(resolvePath(folder), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string utf8 = it->path().filename().string();
        const std::string name = fromUtf8(utf8);
        // fromUtf8 puts '?' for characters cp1252 lacks, so a name that does not convert back to
        // the same UTF-8 is left out. So is a name that is nothing but the suffix, such as ".map"
        // for "map".
        if (toUtf8(name) != utf8 || name.size() <= suffix.size()) continue;
        if (lowered(name.substr(name.size() - suffix.size())) == suffix) names.push_back(name);
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return lowered(a) < lowered(b); });
    return names;
}

} // namespace plat
