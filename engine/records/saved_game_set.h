// The three files of a saved game as one set. The .pok is renamed into place first and seals
// the set: it carries a digest of the ._pok and the .scc written with it. Its companions follow
// under <file>.new names until they are renamed too; a kill in between leaves the new .pok with
// its companions still under the .new names, which the loader takes and the next start puts in
// place. So a load gives the old save or the new one, never a mix; a set whose companions match
// neither is refused. A .pok of an earlier build has no seal and loads as before.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kSavePartSuffix = ".new";

struct TSaveFile {
    std::string path;
    std::string_view bytes;
};

// Writes the set: every file to <path>.new, then the renames, game file first. False when the
// .pok could not be put in place (the old save stays whole, the .new files are removed).
bool writeSaveSet(const TSaveFile& game, const TSaveFile& panel, const TSaveFile& queue);

// Writes the seal of the companions' bytes into the .pok record image.
void sealSave(std::string& game, std::string_view panel, std::string_view queue);

enum class SavePart { panel, queue };

// The companion that belongs to the .pok's bytes: the file at `path` or, when that one is from
// another save, its .new file. Nothing when neither exists; `mixed` is set when one exists but
// none belongs to the .pok.
std::optional<std::string> readSavePart(std::string_view game, SavePart part, const std::string& path, bool& mixed);

// At start-up: companions a killed save left under .new names that belong to their .pok are
// put in place; other .new files of the folder are removed.
void recoverSaveSets(const std::string& folder);
