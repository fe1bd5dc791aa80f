// The tournament simulator's state as it is kept byte for byte in the game state (TCG.simbild):
// the histograms and the 21 tables of the field. Table 0 mirrors the real table.
#pragma once

#include "platform/checked_array.h"
#include "platform/record.h"
#include "platform/short_string.h"

#include <cstdint>

#pragma pack(push, 1)
// One player of the field (272 bytes).
struct TSimSeat {
    std::int32_t cash; // chip units
    plat::ShortString<255> name;
    std::int32_t reserved; // 100 at set-up; nothing reads it
    std::int32_t voice;    // 1 a woman, 4 a man
    std::uint8_t occupied; // the seat holds a player still in the tournament
    std::uint8_t padding[3];
};

// One table (2,192 bytes).
struct TSimTable {
    plat::CArray<TSimSeat, 1, 8> seat;
    std::int32_t seatcount;
    std::int32_t left;   // occupied seats
    std::uint8_t active; // cleared for good when the table is merged into another
    std::uint8_t played; // played its simulated hand for the current real hand
    std::uint8_t padding[2];
    std::int32_t total; // chips the table is accountable for
};

// A chip-change histogram: bins 0..40, entry 41 the number of samples.
using TSimHistogram = plat::CArray<std::int32_t, 0, 41>;

// The whole snapshot (48,896 bytes); `histimage` is the content of sim.txt.
struct TSimImage {
    TSimHistogram livehist;
    plat::CArray<TSimHistogram, 0, 15> histimage;
    plat::CArray<TSimTable, 0, 20> tables;
    std::int32_t lasttable; // number of simulated tables
    std::int32_t pertable;  // players per table at the start of the tournament
};
#pragma pack(pop)
KESTROVA_RECORD_SIZE(TSimSeat, 272);
KESTROVA_RECORD_OFFSET(TSimSeat, name, 4);
KESTROVA_RECORD_OFFSET(TSimSeat, voice, 264);
KESTROVA_RECORD_OFFSET(TSimSeat, occupied, 268);
KESTROVA_RECORD_SIZE(TSimTable, 2192);
KESTROVA_RECORD_OFFSET(TSimTable, seatcount, 2176);
KESTROVA_RECORD_OFFSET(TSimTable, active, 2184);
KESTROVA_RECORD_OFFSET(TSimTable, total, 2188);
KESTROVA_RECORD_SIZE(TSimImage, 48896);
KESTROVA_RECORD_OFFSET(TSimImage, histimage, 168);
KESTROVA_RECORD_OFFSET(TSimImage, tables, 2856);
KESTROVA_RECORD_OFFSET(TSimImage, lasttable, 48888);
KESTROVA_RECORD_OFFSET(TSimImage, pertable, 48892);
