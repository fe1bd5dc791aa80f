// The pre-flop strength table `preflopTable` (data\pfp.txt): for every pair of starting cards,
// suited or not, and tables of 2 to 7 players, the chance that the hand is not beaten, in
// 255ths. Both win-chance estimators read it while the board is empty.
#pragma once

#include "engine/cards/cards.h"
#include "platform/record.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct TPreflopTable {
    static constexpr int ranks = 13;      // card index 1..13 = Two .. Ace
    static constexpr int playerSlots = 6; // slot = players - 2, for 2..7 players
    std::array<std::uint8_t, ranks * ranks * 2 * playerSlots> values;

    // Byte offset of a cell: first and second card index 1..13, suited 0..1, slot 0..5.
    static constexpr std::size_t offset(int i1, int i2, int suited, int slot) {
        return static_cast<std::size_t>((i1 - 1) * 156 + (i2 - 1) * 12 + suited * 6 + slot);
    }
    std::uint8_t& at(int i1, int i2, int suited, int slot) { return values[offset(i1, i2, suited, slot)]; }
    std::uint8_t at(int i1, int i2, int suited, int slot) const { return values[offset(i1, i2, suited, slot)]; }
};
KESTROVA_RECORD_SIZE(TPreflopTable, 2028);
static_assert(TPreflopTable::offset(13, 13, 0, 0) == 2016);

// Zero until loadPreflopTable succeeds: every starting hand then reads as hopeless.
extern TPreflopTable preflopTable;

// Reads folder + "\data\pfp.txt" (exactly one 2,028-byte record); false, leaving the table as
// it was, when the file is missing or short.
bool loadPreflopTable(const std::string& folder);
// The same from the file at `path`.
bool readPreflopTable(const std::string& path);

// Card index 1..13 (Two .. Ace) of a poker rank code 1..13; 0 for any other code.
int preflopRankIndex(std::uint8_t rank);

// Chance 0..1 of two hole cards at a table of `players`: 7 players read the 6-player slot
// x 0.93, 8 or more x 0.85; each card's rank then scales it (Ace 1.054 .. Two 0.96). Players
// below 2 read the heads-up slot; a rank code outside 1..13 gives 0.
double preflopStrength(TCardTyp card1, TCardTyp card2, int players);
