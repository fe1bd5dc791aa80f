// The authored lists the build turns into the game's Windows-1252 files: UTF-8, one entry a
// line (LF or CR LF), blank lines and lines beginning with "//" for the authors. A fault stops
// the tool with its place.
#pragma once

#include "platform/cp1252.h"
#include "platform/files.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

inline int fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
    return 1;
}

// Hands each entry to `take` as written and in Windows-1252; `take` answers "" or the fault of
// the entry. Answers the tool's exit code.
inline int
readAuthoredLines(const std::string& source,
                  const std::function<std::string(const std::string& line, const std::string& bytes)>& take) {
    const std::optional<std::string> text = plat::readFile(source);
    if (!text) return fail(source, "cannot be read");
    std::istringstream lines(*text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.starts_with("//")) continue;
        const std::string where = source + ":" + std::to_string(number);
        const std::string bytes = plat::fromUtf8(line);
        std::string fault = take(line, bytes);
        if (fault.empty() && plat::toUtf8(bytes) != line) fault = "holds a character that Windows-1252 lacks";
        if (!fault.empty()) return fail(where, fault);
    }
    return 0;
}

// Writes the game's file, its folder made first; answers the tool's exit code.
inline int writeTarget(const std::string& target, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    return plat::writeFileSafely(target, bytes) ? 0 : fail(target, "cannot be written");
}
