#include "platform/files.h"

#include "platform/cp1252.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

std::optional<std::string> readFile(std::string_view path) {
    std::ifstream in(resolvePath(path), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

static bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool writeFileSafely(std::string_view path, std::string_view bytes) {
    std::string target = resolvePath(path);
    std::string temp = target + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok) ::chmod(temp.c_str(), 0644);
    if (!ok || std::rename(temp.c_str(), target.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool appendFile(std::string_view path, std::string_view bytes) {
    std::ofstream out(resolvePath(path), std::ios::binary | std::ios::app);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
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
        if (toUtf8(name) != utf8 || name.size() <= suffix.size()) continue;
        if (lowered(name.substr(name.size() - suffix.size())) == suffix) names.push_back(name);
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return lowered(a) < lowered(b); });
    return names;
}

} // namespace plat
