// THighscore: one entry of the highscore table TCG.hs, the record of hs.dat.
#pragma once

#include "platform/checked_array.h"
#include "platform/record.h"
#include "platform/short_string.h"

#include <cstdint>
#include <optional>
#include <string_view>

#pragma pack(push, 1)
struct THighscore {
    std::uint8_t place;
    std::uint8_t padding1[3];
    std::int32_t score;
    plat::ShortString<100> name;
    plat::ShortString<100> text; // result text
    std::uint8_t placeholder;    // the entry is an empty placeholder
    std::uint8_t padding211;
};
#pragma pack(pop)
KESTROVA_RECORD_SIZE(THighscore, 212);
KESTROVA_RECORD_OFFSET(THighscore, score, 4);
KESTROVA_RECORD_OFFSET(THighscore, name, 8);
KESTROVA_RECORD_OFFSET(THighscore, text, 109);
KESTROVA_RECORD_OFFSET(THighscore, placeholder, 210);

// [block 1..2][category 1..3][place 1..20], the fastest index the place.
using THighscoreTable = plat::CArray<plat::CArray<plat::CArray<THighscore, 1, 20>, 1, 3>, 1, 2>;
KESTROVA_RECORD_SIZE(THighscoreTable, 25440);

// The table in the bytes of hs.dat; nothing when they are not one plausible table.
std::optional<THighscoreTable> highscoresFromBytes(std::string_view bytes);
