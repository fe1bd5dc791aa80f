// Names of saved games as the player types or chooses them: they name files in the `save`
// folder below the working folder and never anything outside it.
#pragma once

#include <string>
#include <string_view>

// False for an empty name, a name with a path separator, "..", a control character, or a
// leading dot (a hidden file, or the folder itself).
bool isSafeSaveName(std::string_view name);

// "save\<name>", the path without extension that TCG.SaveGame and TCG.LoadGame take; the save
// folder is made when missing. An unsafe name is refused with message 9 and gives false.
bool savedGamePath(const std::string& name, std::string& path);
