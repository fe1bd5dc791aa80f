// The silhouette of the current card in the shadow-volume pass, collected while the mesh is
// walked without drawing, and the outline of the resting deck's block. drawCard empties the
// two card lists before every card, the pile drawing the deck outline before every pile.
#pragma once

#include "platform/checked_array.h"

#include <cstdint>

struct TSilhouettePoint {
    float x, y, z; // mesh units
};

// A list of at most N points; an append beyond is refused.
template <int N>
struct TPointList {
    std::int32_t count = 0;
    plat::CArray<TSilhouettePoint, 1, N> points{};

    bool append(float x, float y, float z) {
        if (count >= N) return false;
        points[++count] = {x, y, z};
        return true;
    }
    void clear() { count = 0; }
};

// The most points one card gives: 20 strip pairs and four corners of 8 points.
inline constexpr int kSilhouettePoints = 52;
inline constexpr int kDeckOutlinePoints = 8;

extern TPointList<kSilhouettePoints> silhouetteA;  // second vertex of every strip pair, every corner point
extern TPointList<kSilhouettePoints> silhouetteB;  // first vertex of every strip pair
extern TPointList<kDeckOutlinePoints> deckOutline; // four points per resting deck card
