// Turns an authored text (UTF-8, LF line ends) into the file the game reads: Windows-1252 with
// CR LF line ends and no line break after the last line. A character without a cp1252 form
// stops the build.
//
//   cp1252_text <source.txt> <target.txt>
#include "platform/cp1252.h"
#include "platform/files.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: cp1252_text <source.txt> <target.txt>\n");
        return 2;
    }
    const auto text = plat::readFile(argv[1]);
    if (!text) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    std::string body = *text;
    while (!body.empty() && (body.back() == '\n' || body.back() == '\r')) body.pop_back();
    const std::string bytes = plat::fromUtf8(body);
    if (plat::toUtf8(bytes) != body) {
        std::fprintf(stderr, "%s: a character has no Windows-1252 form\n", argv[1]);
        return 1;
    }
    std::string out;
    for (const char c : bytes) {
        if (c == '\r') continue;
        if (c == '\n') out += '\r';
        out += c;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path(), ec);
    return plat::writeFileSafely(argv[2], out) ? 0 : 1;
}
