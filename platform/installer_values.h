// The installer's record of who installed the game: the login name for "Username" and the
// host name for "Computername", both UTF-8 as the system gives them. Tests can replace them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace plat {

// "" for any other name, and when the system gives none.
std::string installerValue(std::string_view name);

// Tests: the value source replaced (an empty function restores the system's).
void setInstallerValues(std::function<std::string(std::string_view name)> source);

} // namespace plat
