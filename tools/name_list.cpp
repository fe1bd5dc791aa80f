// Turns an authored list of names (UTF-8, one a line, blank lines and lines beginning with
// "//" for the authors) into the stream the game reads: Windows-1252 names, each ended by "#".
//
//   name_list <source.txt> <target.txt>
#include "authored_lines.h"

#include <string>

int main(int argc, char** argv) {
    if (argc != 3) return fail("name_list", "usage: name_list <source.txt> <target.txt>");
    std::string out;
    const int read = readAuthoredLines(argv[1], [&](const std::string& line, const std::string& bytes) {
        if (line.find('#') != std::string::npos) return std::string("a name cannot hold \"#\"");
        out += bytes + "#";
        return std::string();
    });
    return read != 0 ? read : writeTarget(argv[2], out);
}
