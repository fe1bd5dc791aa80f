/*
 * Loads the strength table as raw bytes and answers lookups from it. A lookup maps both rank codes
 * to table indices, reads one cell for the number of players and scales it by both ranks.
 */
#include "players/preflop_table.h"

#include "platform/files.h"

#include <algorithm>
#include <cstring>

TPreflopTable preflopTable{};

bool loadPreflopTable(const std::string& folder) {
    // An empty folder gives a path relative to the current directory.
    return readPreflopTable(folder.empty() ? "data\\pfp.txt" : folder + "\\data\\pfp.txt");
}

bool readPreflopTable(const std::string& path) {
    const std::optional<std::string> bytes = plat::readFile(path);
    // Checked before the copy, so a failure leaves the table untouched. Bytes beyond the record
    // are ignored.
    if (!bytes || bytes->size() < sizeof preflopTable) return false;
    std::memcpy(preflopTable.values.data(), bytes->data(), sizeof preflopTable);
    return true;
}

int preflopRankIndex(std::uint8_t rank) {
    // Rank codes 1..13 (Seven, Eight, Nine, Jack, Queen, King, Ten, Ace, Two .. Six).
    static constexpr int kIndex[14] = {0, 6, 7, 8, 10, 11, 12, 9, 13, 1, 2, 3, 4, 5};
    // Code 8, the Ace, gives 13 and code 9, the Two, gives 1.
    return rank <= 13 ? kIndex[rank] : 0;
}

namespace {

double rankFactor(int index) {
    // Two .. Ace.
    static constexpr double kFactor[14] = {0,    0.96, 0.97, 0.97,  0.98,  0.98,  0.99,
                                           0.99, 1.0,  1.0,  1.011, 1.024, 1.038, 1.054};
    return kFactor[index];
}

} // namespace

double preflopStrength(TCardTyp card1, TCardTyp card2, int players) {
    const int i1 = preflopRankIndex(card1.rank);
    const int i2 = preflopRankIndex(card2.rank);
    // Must precede the lookup, since index 0 would address a cell outside the table.
    if (i1 == 0 || i2 == 0) return 0;
    const int suited = card1.suit == card2.suit ? 1 : 0;
    const int sixPlayers = 4;
    double v;
    if (players <= 6)
        v = preflopTable.at(i1, i2, suited, std::max(0, players - 2)) / 255.0;
    else if (players == 7)
        v = preflopTable.at(i1, i2, suited, sixPlayers) / 255.0 * 0.93;
    else
        v = preflopTable.at(i1, i2, suited, sixPlayers) / 255.0 * 0.85;
    v *= rankFactor(i1);
    v *= rankFactor(i2);
    // The rank factors can push the value past 1: two Aces multiply it by about 1.11, so a cell of
    // 230 would give 1.002.
    return std::min(v, 1.0);
}
