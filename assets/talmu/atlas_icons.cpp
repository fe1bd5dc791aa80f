/*
 * Gives each icon as a distance function: negative inside the shape, positive outside, in the
 * units of the icon frame. The icons are put together from the primitives of shapes.h with unite,
 * subtract and intersect, and keep no state. The caller divides its pixel offset by the icon's
 * size and multiplies the result back, as emblem in element_atlas.cpp does. A cut works on what
 * has been joined so far, so the order of steps matters.
 */
#include "atlas_icons.h"

#include "assets/art/suits.h"

namespace art::icons {

namespace {
// Inside where y lies below (greater than) the given line.
float belowLine(Vec p, float y) { return y - p.y; }
} // namespace

float checkMark(Vec p) { return polyline(p, {{-0.42f, -0.02f}, {-0.12f, 0.3f}, {0.46f, -0.38f}}, 0.11f); }

// Only x is multiplied by d, so -1 mirrors the triangle and also reverses its vertex order;
// polygon has to accept both windings. Taking 0.03 off the distance grows the shape and rounds its
// corners.
float triangle(Vec p, float d) {
    return polygon(p, {{-0.24f * d, -0.38f}, {-0.24f * d, 0.38f}, {0.4f * d, 0}}) - 0.03f;
}

float doubleTriangle(Vec p, float d) {
    auto one = [&](float base) {
        return polygon(p, {{base * d, -0.32f}, {base * d, 0.32f}, {(base + 0.34f) * d, 0}}) - 0.03f;
    };
    // The first triangle ends at -0.04 and the second starts at -0.02; the 0.03 by which both are
    // grown closes that gap and joins them.
    return unite(one(-0.38f), one(-0.02f));
}

// The direction must have length 1, or the arrow changes size. For (0, -1) the point (0, -0.2)
// becomes q = (0.2, 0), the tip, so the chevron points up.
float chevron(Vec p, Vec direction) {
    // The unrotated chevron points to +x; turn p back by the direction's angle.
    const Vec q{p.x * direction.x + p.y * direction.y, -p.x * direction.y + p.y * direction.x};
    return polyline(q, {{-0.14f, -0.36f}, {0.2f, 0}, {-0.14f, 0.36f}}, 0.11f);
}

float speechBubble(Vec p) {
    float d = unite(roundedBox(p, {0, -0.08f}, {0.48f, 0.31f}, 0.2f),
                    polygon(p, {{-0.24f, 0.16f}, {0.02f, 0.2f}, {-0.34f, 0.5f}}));
    for (float x : {-0.22f, 0.0f, 0.22f}) d = subtract(d, circle(p, {x, -0.08f}, 0.07f));
    return d;
}

float eye(Vec p) {
    const float almond = intersect(circle(p, {0, 0.36f}, 0.62f), circle(p, {0, -0.36f}, 0.62f));
    return unite(outline(almond, 0.06f), circle(p, {0, 0}, 0.17f));
}

float minimise(Vec p) { return roundedBox(p, {0, 0.24f}, {0.38f, 0.08f}, 0.06f); }

float resize(Vec p) {
    float d = segment(p, {-0.28f, 0.28f}, {0.28f, -0.28f}, 0.08f);
    d = unite(d, polyline(p, {{0.0f, -0.36f}, {0.36f, -0.36f}, {0.36f, 0.0f}}, 0.08f));
    return unite(d, polyline(p, {{-0.36f, 0.0f}, {-0.36f, 0.36f}, {0.0f, 0.36f}}, 0.08f));
}

float move(Vec p) {
    float d = unite(segment(p, {-0.36f, 0}, {0.36f, 0}, 0.065f), segment(p, {0, -0.36f}, {0, 0.36f}, 0.065f));
    const Vec dirs[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const Vec& v : dirs) {
        const Vec n{-v.y, v.x};
        d = unite(d, polygon(p, {v * 0.56f, v * 0.32f + n * 0.16f, v * 0.32f - n * 0.16f}));
    }
    return d;
}

float cross(Vec p) {
    return unite(segment(p, {-0.3f, -0.3f}, {0.3f, 0.3f}, 0.1f), segment(p, {-0.3f, 0.3f}, {0.3f, -0.3f}, 0.1f));
}

float plus(Vec p) {
    return unite(segment(p, {-0.34f, 0}, {0.34f, 0}, 0.1f), segment(p, {0, -0.34f}, {0, 0.34f}, 0.1f));
}

float spade(Vec p) {
    constexpr float k = 1.15f; // the suit's em frame, centred and a little larger
    // The suit's frame has y upward, hence the flip; the final factor k turns the distance back
    // into icon units.
    return suits::spade({p.x / k, 0.39f - p.y / k}) * k;
}

float gear(Vec p) {
    float d = subtract(circle(p, {0, 0}, 0.36f), circle(p, {0, 0}, 0.14f));
    for (int i = 0; i < 8; ++i) {
        const Vec tooth = rotated(p, -45.0f * i);
        d = unite(d, subtract(roundedBox(tooth, {0.4f, 0}, {0.11f, 0.1f}, 0.03f), circle(p, {0, 0}, 0.14f)));
    }
    return d;
}

float speaker(Vec p) {
    float d = polygon(
        p, {{-0.46f, -0.14f}, {-0.24f, -0.14f}, {0.0f, -0.38f}, {0.0f, 0.38f}, {-0.24f, 0.14f}, {-0.46f, 0.14f}});
    // This wedge opens to the right and trims both rings to arcs; whole rings would run through
    // the speaker's body.
    const float cone = polygon(p, {{0.0f, 0}, {0.8f, -0.62f}, {0.8f, 0.62f}});
    d = unite(d, intersect(outline(circle(p, {0, 0}, 0.25f), 0.055f), cone));
    return unite(d, intersect(outline(circle(p, {0, 0}, 0.44f), 0.055f), cone));
}

float question(Vec p) {
    const Vec c{0, -0.16f};
    // The wedge cuts the ring open at its lower left; the stem added next starts on the ring, at
    // (0.12, 0.02).
    float arc = subtract(outline(circle(p, c, 0.22f), 0.085f), polygon(p, {c, {-0.5f, 0.3f}, {0.1f, 0.3f}}));
    arc = unite(arc, segment(p, {0.12f, 0.02f}, {0, 0.12f}, 0.085f));
    return unite(arc, circle(p, {0, 0.36f}, 0.09f));
}

float trophy(Vec p) {
    float d = intersect(circle(p, {0, -0.36f}, 0.34f), belowLine(p, -0.38f));
    d = unite(d, roundedBox(p, {0, -0.4f}, {0.34f, 0.04f}, 0.02f));
    // The last term keeps just what lies beyond 0.3 on the handle's own side, so no ring shows
    // across the cup.
    for (float side : {-1.0f, 1.0f})
        d = unite(d, intersect(outline(circle(p, {0.34f * side, -0.24f}, 0.12f), 0.045f), (0.3f - p.x * side)));
    d = unite(d, roundedBox(p, {0, 0.12f}, {0.06f, 0.16f}, 0.02f));
    return unite(d, roundedBox(p, {0, 0.36f}, {0.25f, 0.07f}, 0.04f));
}

float foldedCards(Vec p) {
    // Two cards face down, fanned: each a plate with the line of its back's border inside.
    auto card = [&](Vec centre, float degrees, float inset) {
        return roundedBox(rotated(p - centre, -degrees), {0, 0}, {0.24f - inset, 0.34f - inset}, 0.08f - inset / 2);
    };
    auto face = [&](Vec centre, float degrees) {
        return subtract(card(centre, degrees, 0), outline(card(centre, degrees, 0.1f), 0.03f));
    };
    const Vec frontAt{0.14f, 0.03f}, backAt{-0.14f, -0.02f};
    // The front card, grown by 0.06, is cut out of the back one: the gap keeps them apart in a
    // single colour.
    const float back = subtract(face(backAt, -18), card(frontAt, 14, -0.06f));
    return unite(face(frontAt, 14), back);
}

float chip(Vec p) {
    float d = subtract(circle(p, {0, 0}, 0.42f), circle(p, {0, 0}, 0.3f));
    for (int i = 0; i < 6; ++i) d = subtract(d, roundedBox(rotated(p, -60.0f * i), {0.36f, 0}, {0.07f, 0.06f}, 0.02f));
    return unite(d, circle(p, {0, 0}, 0.19f));
}

float raiseArrow(Vec p) {
    const float head = polygon(p, {{0, -0.46f}, {0.4f, -0.02f}, {-0.4f, -0.02f}});
    return unite(head, roundedBox(p, {0, 0.2f}, {0.14f, 0.24f}, 0.03f));
}

float chipTower(Vec p) {
    // A stack of chips seen a little from above: the top chip's face, and below it the edges of
    // three chips, each with the notches of its stripes.
    constexpr float half = 0.4f, top = -0.28f, bottom = 0.44f, chips = 3;
    const float face = ellipse(p, {0, top}, {half, 0.15f});
    float edges = intersect(roundedBox(p, {0, (top + bottom) / 2}, {half, (bottom - top) / 2}, 0.08f), top - p.y);
    // This ellipse is larger than the face, so a gap remains between the face and the edges below
    // it.
    edges = subtract(edges, ellipse(p, {0, top}, {half + 0.07f, 0.22f}));
    // The pitch is 0.62 / 3, about 0.207, so the two grooves lie at y 0.027 and 0.233 and part the
    // side into three chips.
    const float pitch = (bottom - top - 0.1f) / chips;
    for (int i = 1; i < chips; ++i)
        edges = subtract(edges, roundedBox(p, {0, top + 0.1f + pitch * i}, {0.5f, 0.03f}, 0));
    for (float x : {-0.2f, 0.2f}) edges = subtract(edges, roundedBox(p, {x, 0.2f}, {0.045f, 0.3f}, 0));
    return unite(face, edges);
}

} // namespace art::icons
