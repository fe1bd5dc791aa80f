// tSituation: the 20-byte measured betting situation of a seat, the unit of the computer
// players' brain and of the engine's learning snapshots (also the record of brain.txt).
#pragma once

#include "platform/record.h"

#include <cstdint>

#pragma pack(push, 1)
struct tSituation {
    std::uint8_t mix;          // mixed win chance 0..255
    std::uint8_t chanceInHand; // against the players still in the hand, 0..255
    std::uint8_t chanceSeated; // against all seated players, 0..255
    std::uint8_t reserved3;
    std::int16_t potBB;    // pot div big blind, at most 200
    std::int16_t ownBetBB; // chips put in this hand div big blind, at most 200
    std::int16_t toCallBB; // amount to call div big blind, at most 200
    std::uint8_t street;   // 0, 3 flop, 4 turn, 6 river; +10 when the amount to call is not negative
    std::uint8_t pressure; // betting pressure 0..255
    std::int16_t ev;       // chips
    std::int16_t evMulti;  // chips
    std::uint8_t player;   // measured seat; nonzero while a snapshot waits to be labelled
    std::uint8_t reserved17;
    std::int16_t label; // -2 fold or check, -1 call, raise in big blinds (<= 100), 100 all-in
};
#pragma pack(pop)
KESTROVA_RECORD_SIZE(tSituation, 20);
KESTROVA_RECORD_OFFSET(tSituation, potBB, 4);
KESTROVA_RECORD_OFFSET(tSituation, street, 10);
KESTROVA_RECORD_OFFSET(tSituation, ev, 12);
KESTROVA_RECORD_OFFSET(tSituation, player, 16);
KESTROVA_RECORD_OFFSET(tSituation, label, 18);
