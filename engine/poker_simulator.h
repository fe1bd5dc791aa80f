// TPokerSimulator (`poksim`): the other tables of a tournament. For now only the calls the
// hand flow makes, with an empty field: no other table plays, the real table is the whole field.
#pragma once

#include <cstdint>

class TPokerSimulator {
public:
    // A fresh field of lasttable + 1 tables of `pertable` seats (table 0 the real one).
    void SetupTables(std::int32_t lastTable, std::int32_t perTable);
    // One simulated hand at the other tables (full at the start of a real hand).
    void PlayRound(bool full);
    // Active tables, the real one included.
    std::int32_t ActiveTables() const;
    // The overall place of a real seat, 0 when the seat is not among the players left.
    std::int32_t PlaceOfPlayer(std::int32_t seat) const;
    // Counts one net result of the autoplay statistics mode.
    void RecordChipChange(std::int32_t change);

    std::int32_t lasttable = 0;       // simulated tables besides the real one
    std::uint8_t newPlayerJoined = 0; // a simulated player was seated at the real table
};

extern TPokerSimulator poksim;
