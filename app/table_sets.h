// The five table sets the game ships ("Holztisch", "Marmortisch", "Pokertisch 1" .. "3"): the
// values of their param.txt, one file for all three texture levels. The data generator writes
// them; the environment loader falls back on them for a key its param.txt lacks.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

inline constexpr int kTableSets = 5;

// The keys of param.txt in the order the file holds them and the reader searches them.
inline constexpr std::array<std::string_view, 14> kParamKeys{
    "rund=",   "reflection=", "tbreite=", "thoehe=", "kbreite=", "bbreite=",     "bhoehe=",
    "blight=", "wbreite=",    "whoehe=",  "wlight=", "gray=",    "transparenz=", "ref_weg="};

// The values in key order; rund modulo 10 is the table model.
using TParamValues = std::array<std::int32_t, kParamKeys.size()>;

struct TTableSet {
    std::string_view name;
    TParamValues param;
};

// clang-format off
inline constexpr std::array<TTableSet, kTableSets> kTableSetList{{
    //              rund refl tbr tho kbr bbr bho bli wbr who wli gray trn rw
    {"Holztisch",   {10, 22,  2,  2,  6,  10, 10, 1,  10, 10, 1,  18, 0,  30}},
    {"Marmortisch", {11, 38,  2,  2,  1,  10, 10, 1,  10, 10, 1,  22, 0,  40}},
    {"Pokertisch 1",{13, 12,  3,  3,  1,  10, 10, 1,  10, 10, 1,  16, 0,  25}},
    {"Pokertisch 2",{16, 10,  3,  3,  1,  10, 10, 2,  10, 10, 2,  20, 0,  25}},
    {"Pokertisch 3",{17, 14,  3,  3,  1,  10, 10, 1,  10, 10, 3,  15, 0,  25}},
}};
// clang-format on

// The pictures a table model draws besides the cloth tisch.jpg, the light map tischlm.jpg and
// the room out.jpg: the inset tisch2.jpg (models 3 and 4), the padded rail tisch3.jpg (3..7)
// and the front edge tischk.jpg (0).
struct TModelPictures {
    bool inset, rail, edge;
};
constexpr TModelPictures picturesOfModel(int model) {
    return {model == 3 || model == 4, model >= 3 && model <= 7, model == 0};
}

// Picture sizes at texture level 1..3 in pixels: the cloth, inset, rail and light map are
// squares of surfaceSide, the room a square of roomSide stretched over its screen quad, the
// edge eight times as long as it is high.
constexpr int surfaceSide(int level) { return 128 << (level - 1); }
constexpr int roomSide(int level) { return 512 << (level - 1); }
constexpr int edgeLength(int level) { return 2 * surfaceSide(level); }
constexpr int edgeHeight(int level) { return surfaceSide(level) / 4; }
