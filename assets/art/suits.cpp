/*
 * Builds the four suit signs as signed distances in small units with y upward, each standing near
 * y = 0 and under 1 high. Callers must scale points into these units and the distances back to
 * pixels.
 */
#include "assets/art/suits.h"

#include <vector>

namespace art::suits {

namespace {
float stem(Vec p, float top) { return polygon(p, {{-0.16f, 0.0f}, {0.16f, 0.0f}, {0.035f, top}, {-0.035f, top}}); }
} // namespace

float club(Vec p) {
    float d = circle(p, {0, 0.55f}, 0.18f);
    d = unite(d, circle(p, {-0.19f, 0.33f}, 0.18f));
    d = unite(d, circle(p, {0.19f, 0.33f}, 0.18f));
    // Fills the gap between the three leaves.
    d = unite(d, circle(p, {0, 0.38f}, 0.1f));
    return unite(d, stem(p, 0.32f));
}

// The shared heart shape takes y downward: the spade's lobes lie below its point.
float spade(Vec p) { return unite(art::heart(p, {0, 0.14f}, 0.64f), stem(p, 0.3f)); }

// Negating y turns the shared heart upright: its point lands at y = 0.02.
float heart(Vec p) { return art::heart({p.x, -p.y}, {0, -0.74f}, 0.72f); }

float diamond(Vec p) {
    std::vector<Vec> v;
    const Vec corners[4] = {{0, 0.8f}, {0.31f, 0.4f}, {0, 0.0f}, {-0.31f, 0.4f}};
    for (int side = 0; side < 4; ++side) {
        const Vec a = corners[side], b = corners[(side + 1) % 4];
        const Vec inward = (Vec{0, 0.4f} - (a + b) * 0.5f) * 0.12f; // the sides bow inward
        for (int i = 0; i < 8; ++i) {
            const float t = i / 8.0f;
            // The factor is 0 at the corners and 1 halfway, so the corners stay sharp.
            v.push_back(a + (b - a) * t + inward * (4 * t * (1 - t)));
        }
    }
    return polygon(p, v);
}

} // namespace art::suits
