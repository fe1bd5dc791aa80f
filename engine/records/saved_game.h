// [local] Used only inside the engine; the layers above do not include it.
// Loading a saved game from the bytes of its files, all or nothing: TCG.LoadGame reads the
// files and hands them here. A missing file is given as nullopt.
#pragma once

#include <optional>
#include <string_view>

// True when the game was loaded. False when any of the three fails its size or content
// checks (or the .pok or, outside the tutorial, the ._pok is missing): nothing has changed then.
bool loadSavedGame(std::string_view game, std::optional<std::string_view> panel, std::optional<std::string_view> queue);
