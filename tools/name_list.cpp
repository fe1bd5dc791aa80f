// Turns an authored list of names (UTF-8, one a line, blank lines and lines beginning with
// "//" for the authors) into the stream the game reads: Windows-1252 names, each ended by "#".
//
//   name_list <source.txt> <target.txt>
#include "platform/cp1252.h"
#include "platform/files.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

static int fail(const std::string& where, const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
    return 1;
}

int main(int argc, char** argv) {
    if (argc != 3) return fail("name_list", "usage: name_list <source.txt> <target.txt>");
    const std::string source = argv[1], target = argv[2];
    std::optional<std::string> text = plat::readFile(source);
    if (!text) return fail(source, "cannot be read");

    std::istringstream lines(*text);
    std::string line, out;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.starts_with("//")) continue;
        const std::string where = source + ":" + std::to_string(number);
        if (line.find('#') != std::string::npos) return fail(where, "a name cannot hold \"#\"");
        std::string bytes = plat::fromUtf8(line);
        if (plat::toUtf8(bytes) != line) return fail(where, "holds a character that Windows-1252 lacks");
        out += bytes + "#";
    }
    std::filesystem::create_directories(std::filesystem::path(target).parent_path());
    if (!plat::writeFileSafely(target, out)) return fail(target, "cannot be written");
    return 0;
}
