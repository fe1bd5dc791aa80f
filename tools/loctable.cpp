// Turns an authored localisation table (UTF-8, one record per line, fields separated by "#",
// blank lines and lines beginning with "//" for the authors) into the file the game reads:
// Windows-1252 records joined by CR LF, with no line break after the last one.
//
//   loctable <fields per record> <source.txt> <target.txt>
#include "authored_lines.h"

#include <algorithm>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc != 4) return fail("loctable", "usage: loctable <fields per record> <source.txt> <target.txt>");
    const long fields = std::strtol(argv[1], nullptr, 10);
    std::string out;
    const int read = readAuthoredLines(argv[2], [&](const std::string& line, const std::string& bytes) {
        if (std::count(line.begin(), line.end(), '#') != fields - 1)
            return "a record needs exactly " + std::to_string(fields) + " fields";
        if (!out.empty()) out += "\r\n";
        out += bytes;
        return std::string();
    });
    return read != 0 ? read : writeTarget(argv[3], out);
}
