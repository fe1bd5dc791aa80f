// The surfaces of the table sets: cloths (wood planks, marble, felt), the padded rail's
// leather, the flat table's front edge and the light map. Every surface except the edge tiles
// in both directions, as the table repeats it.
#pragma once

#include "platform/picture.h"

#include <cstdint>
#include <functional>

namespace art::tables {

struct Rgb {
    float r = 0, g = 0, b = 0; // 0..1
};
Rgb mixRgb(Rgb a, Rgb b, float t);
Rgb scaled(Rgb c, float k);

// A picture of w x h pixels, the colour of each from its centre (u, v) in 0..1, v downward.
plat::Picture render(int w, int h, const std::function<Rgb(float u, float v)>& colour);

plat::Picture woodPlanks(int side, Rgb light, Rgb dark, std::uint32_t seed);
plat::Picture marble(int side, Rgb base, Rgb vein, std::uint32_t seed);
plat::Picture felt(int side, Rgb base, std::uint32_t seed);
plat::Picture leather(int side, Rgb base, std::uint32_t seed);
// Lengthwise grain with a rounded top lip; w along the edge, h across it.
plat::Picture woodEdge(int w, int h, Rgb light, Rgb dark, std::uint32_t seed);
// Mid grey (neutral in the light-map blend) around a brighter pool of lamp light.
plat::Picture lightMap(int side);

} // namespace art::tables
