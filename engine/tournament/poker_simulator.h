// TPokerSimulator (`poksim`): the other tables of a tournament. The real table is table 0;
// tables 1..lasttable are plain records that play one simulated hand per real hand by drawing
// chip changes from a learnt histogram. Busts, the refill of the real table, the merging of
// small tables and the ranking of the whole field live here too. The state is the saved
// record TSimImage itself, so a saved game copies it byte for byte (gs.simbild).
// Main thread only.
#pragma once

#include "engine/tournament/sim_image.h"

#include <cstdint>
#include <functional>
#include <string>

// The line break of the simulator's texts in the game's boxes.
inline const std::string kSimLineBreak = "\x0a\x0d";

// A name drawn for a player of the field.
struct TSimName {
    std::string name;
    bool female = false;
};

// The field in ranking order, position 0 first: table and seat of each player left.
struct TSimRanking {
    plat::CArray<std::int32_t, 0, 200> tables{};
    plat::CArray<std::int32_t, 0, 200> seats{};
    std::int32_t count = 0; // positions 0..count-1 are filled
};

class TPokerSimulator : public TSimImage {
public:
    // Zero-filled, as the object is created at start-up.
    TPokerSimulator() : TSimImage{} {}

    // [SECTION] The field
    // A fresh field of lastTable + 1 tables of perTable seats, and names and voices for the
    // real seats 2..8; the histogram of the tournament's limit type is taken into use.
    void SetupTables(std::int32_t lastTable, std::int32_t perTable);
    // Index 0 draws a first name at random, index > 0 takes that entry of the first names.
    TSimName RandomName(std::int32_t index) const;
    // Table 0 := the real table (skipOut: seats that fell below the big blind count as gone).
    void SyncRealTable(bool skipOut);
    std::int32_t PlayersLeft();
    std::int32_t ActiveTables() const;
    // Simulated player k of table t takes real seat p with his chips and name.
    void SeatPlayer(std::int32_t p, std::int32_t t, std::int32_t k);

    // [SECTION] Play
    // One simulated hand at the other tables: full at the start of every real hand (refills
    // the real table and merges tables), partial when a later street opens.
    void PlayRound(bool full);
    // One random chip change of a simulated player, drawn from the histogram in use.
    std::int32_t DrawChipChange() const;

    // [SECTION] Ranking and texts
    void Ranking(TSimRanking& out);
    // The overall place (1-based) of a real seat; 0 when the seat is not among the players left.
    std::int32_t PlaceOfPlayer(std::int32_t seat);
    // The place a real seat ends the hand with: its place in the field, or for a seat that went
    // out in this hand, and sits at the table until the next hand starts, the place below the
    // players left (shared by those who went out together).
    std::int32_t FinalPlace(std::int32_t seat);
    // Kind 1: players left of the field; kind 2: the first five places; else empty.
    std::string StatusText(std::int32_t kind);
    std::string DebugText();
    std::string TopListText();

    // [SECTION] The histogram and sim.txt
    void RecordChipChange(std::int32_t change);
    void ClearHistogram();
    // Counts to per-mille shares (an empty histogram gives zeros); the sample count stays.
    void NormaliseHistogram();
    // The histogram in use into the slot of the current limit type.
    void StoreHistogram();
    // Reads sim.txt into histimage. A missing file changes nothing; a short, long or damaged
    // one is reported once to the error log and leaves zero histograms. False when not read.
    bool LoadFile(const std::string& path);
    // Writes histimage as sim.txt (safely: the old file survives a failed write).
    bool SaveFile(const std::string& path) const;

    // The announcement flag: new players are being shown at the real table.
    std::uint8_t newPlayerJoined = 0;

private:
    void fillRealTable();
    void playTableHand(std::int32_t t);
    // The table's chips back in line with what it is accountable for (its total).
    void settleTable(std::int32_t t);
    // Table `from` joins table `into`: its total, then its players into the free seats in seat
    // order (each reported as seat m of `into` taking seat k of `from`).
    void mergeTable(std::int32_t into, std::int32_t from, const std::function<void(int m, int k)>& seated);
    void mergeIntoRealTable();
    void mergeSimulatedTables();
    void bust(std::int32_t t, std::int32_t k);
};

extern TPokerSimulator poksim;

// The histogram slot of the current limit type: 1 Split Limit, 2 Pot Limit, 0 No Limit.
std::int32_t limitModeIndex();

// The byte size of sim.txt: the sixteen histograms of histimage.
inline constexpr std::size_t kSimFileBytes = sizeof(TSimImage::histimage);
static_assert(kSimFileBytes == 2688, "sim.txt is 2,688 bytes");
