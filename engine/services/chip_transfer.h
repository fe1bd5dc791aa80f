// One queued chip transfer of the chip animator; this exact 10-byte image is kept in saved games.
#pragma once

#include "platform/record.h"

#include <cstdint>

#pragma pack(push, 1)
struct tChipTransfer {
    std::int16_t fromPlace; // chip place 1..10
    std::int16_t toPlace;   // chip place 1..10
    std::int16_t amount;    // chip units; -111 is one marker chip
    std::int16_t share;     // every caller passes 1
    std::uint8_t mode;      // 0 small chips first, else largest first
    std::uint8_t single;    // 1: amount is exactly one chip (or -111)
};
#pragma pack(pop)
KESTROVA_RECORD_SIZE(tChipTransfer, 10);
KESTROVA_RECORD_OFFSET(tChipTransfer, mode, 8);
