/*
 * Maps backslash paths onto a case-sensitive file system by walking them one component at a time,
 * and answers file queries through the same mapping. File system errors go into error codes that
 * are mostly ignored, so a failed lookup counts as not found.
 */
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace plat {

static bool sameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char above 127 may be.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string resolvePath(std::string_view windowsStylePath) {
    std::string path(windowsStylePath);
    std::replace(path.begin(), path.end(), '\\', '/');
    std::error_code ec;
    if (path.empty() || fs::exists(path, ec)) return path;

    fs::path given(path);
    fs::path result = given.root_path();
    bool resolving = true;
    for (const auto& part : given.relative_path()) {
        fs::path exact = result / part;
        if (resolving && !fs::exists(exact, ec)) {
            bool found = false;
            // An empty path cannot be listed, so "." stands in for it; the match is joined to
            // result, which keeps "./" out of the answer.
            fs::path dir = result.empty() ? fs::path(".") : result;
            for (const auto& entry : fs::directory_iterator(dir, ec)) {
                if (sameIgnoringCase(entry.path().filename().string(), part.string())) {
                    exact = result / entry.path().filename();
                    found = true;
                    break;
                }
            }
            // After the first component without a match, the rest is appended unchecked.
            resolving = found;
        }
        result = exact;
    }
    std::string out = result.string();
    // A trailing separator is kept: "DATA\" becomes "data/" when data exists.
    if (!path.empty() && path.back() == '/' && (out.empty() || out.back() != '/')) out += '/';
    return out;
}

std::string currentDirectory() {
    std::error_code ec;
    // Empty when the directory cannot be read.
    return fs::current_path(ec).string();
}

bool fileExists(std::string_view path) {
    std::error_code ec;
    return fs::is_regular_file(resolvePath(path), ec);
}

} // namespace plat
