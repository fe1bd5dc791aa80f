// [local] Used only inside the engine; the layers above do not include it.
// The three files of a saved game: <name>.pok (the game object's header and game state, then the
// chip counts), <name>._pok (the seat panel's raw dialog record) and <name>.scc (the chip queue).
// Each holds exactly one record, little-endian, with no signature or version.
#pragma once

#include "engine/game_object.h"
#include "engine/services/chip_services.h"
#include "engine/texts/name_tables.h"
#include "platform/record.h"

#include <cstdint>
#include <string>

#pragma pack(push, 1)
// <name>.pok (172,768 bytes): the first bytes of `cg` as they lie in memory, then the chips.
struct TSpielstand {
    std::uint8_t header[kSavedHeaderSize];
    TGameState gs;
    tSavedChipCounts chips;
};
#pragma pack(pop)
KESTROVA_RECORD_SIZE(TSpielstand, 172768);
KESTROVA_RECORD_OFFSET(TSpielstand, gs, 17784);
KESTROVA_RECORD_OFFSET(TSpielstand, chips, 172608);

// The seat panel's raw dialog record in <name>._pok.
inline constexpr std::size_t kSavedPanelSize = 38200;

// The file names of a saved game: the extension is the game kind's short name ("pok").
inline std::string savedGameFile(const std::string& name) { return name + "." + std::string(spielkuerzel[kPokerKind]); }
inline std::string savedPanelFile(const std::string& name) { return name + "._pok"; }
inline std::string savedQueueFile(const std::string& name) { return name + ".scc"; }
