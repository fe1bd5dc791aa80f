// Turns an authored localisation table (UTF-8, one record per line, fields separated by "#",
// blank lines and lines beginning with "//" for the authors) into the file the game reads:
// Windows-1252 records joined by CR LF, with no line break after the last one.
//
//   loctable <fields per record> <source.txt> <target.txt>
#include "platform/cp1252.h"
#include "platform/files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

static int fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
    return 1;
}

int main(int argc, char** argv) {
    if (argc != 4) return fail("loctable", "usage: loctable <fields per record> <source.txt> <target.txt>");
    const long fields = std::strtol(argv[1], nullptr, 10);
    const std::string source = argv[2], target = argv[3];
    std::optional<std::string> text = plat::readFile(source);
    if (!text) return fail(source, "cannot be read");

    std::istringstream lines(*text);
    std::string line, out;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.starts_with("//")) continue;
        const std::string where = source + ":" + std::to_string(number);
        if (std::count(line.begin(), line.end(), '#') != fields - 1)
            return fail(where, "a record needs exactly " + std::to_string(fields) + " fields");
        std::string bytes = plat::fromUtf8(line);
        if (plat::toUtf8(bytes) != line) return fail(where, "holds a character that Windows-1252 lacks");
        if (!out.empty()) out += "\r\n";
        out += bytes;
    }
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    if (!plat::writeFileSafely(target, out)) return fail(target, "cannot be written");
    return 0;
}
