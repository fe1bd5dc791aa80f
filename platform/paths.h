// File names as the program writes them ("data\settings\hs.dat") turned into Linux paths.
#pragma once

#include <string>
#include <string_view>

namespace plat {

// Backslashes become slashes; where a path component does not exist with the exact case,
// an existing entry that differs only in case is used instead. Non-existing tails stay as given.
std::string resolvePath(std::string_view windowsStylePath);

// The current directory with a trailing separator left off.
std::string currentDirectory();

bool fileExists(std::string_view path);

} // namespace plat
