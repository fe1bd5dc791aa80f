/*
 * Answers two named values from the system's user database and host name, unless
 * setInstallerValues has stored a function, which then gets every name first and whose answer is
 * final.
 */
#include "platform/installer_values.h"

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <utility>

namespace plat {

namespace {

std::function<std::string(std::string_view)>& replacement() {
    static std::function<std::string(std::string_view)> source;
    return source;
}

std::string loginName() {
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_name ? entry->pw_name : "";
}

std::string hostName() {
    char name[HOST_NAME_MAX + 1] = {};
    // One byte less than the array, so a name that fills it still ends in a zero.
    if (gethostname(name, sizeof name - 1) != 0) return "";
    return name;
}

} // namespace

std::string installerValue(std::string_view name) {
    if (replacement()) return replacement()(name);
    if (name == "Username") return loginName();
    if (name == "Computername") return hostName();
    return "";
}

void setInstallerValues(std::function<std::string(std::string_view name)> source) { replacement() = std::move(source); }

} // namespace plat
