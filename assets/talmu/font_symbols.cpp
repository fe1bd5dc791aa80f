/*
 * Turns a cell number of the bitmap font into a drawn symbol, a mask with the colour to paint it
 * in. symbolArt chooses the shape; the shape functions return a distance in em units that is
 * negative inside, and shaped or suit pass them through inCell to become pixels. The two blind
 * markers then get a bold letter from placeLetter, while the horizontal rule is built directly in
 * pixels. Nothing is kept between calls.
 */
#include "font_symbols.h"

#include "assets/art/shapes.h"
#include "assets/art/suits.h"
#include "palette.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace art {

namespace {

// Shapes below are in em units, u to the right of the glyph's centre, v up from the baseline.
using Local = std::function<float(Vec)>;

// Maps each pixel into em units, flipping y so that v grows upwards, and scales the distance back
// to pixels. With em 40 and squeeze 0.5, a pixel 10 to the right of the centre has u = 0.5, and a
// distance of 0.1 becomes 2 pixels. The horizontal scale serves both directions.
Mask inCell(const GlyphFrame& f, const Local& local) {
    return Mask::of(f.width, f.height, [&](float x, float y) {
        const Vec p{(x - f.centreX) / (f.em * f.squeeze), (f.baseline - y) / f.em};
        return local(p) * f.em * f.squeeze;
    });
}

float above(Vec p, float v) { return v - p.y; } // inside where p lies above v
float below(Vec p, float v) { return p.y - v; }

// The nut ends at 0.41 and the cap starts at 0.45, so a gap of 0.04 em keeps them apart. The stem
// starts inside the cap, which reaches up to 0.62.
float acorn(Vec p) {
    const float nut = intersect(ellipse(p, {0, 0.27f}, {0.19f, 0.27f}), below(p, 0.41f));
    const float cap = intersect(ellipse(p, {0, 0.46f}, {0.26f, 0.16f}), above(p, 0.45f));
    return unite(unite(nut, cap), segment(p, {0, 0.58f}, {0.06f, 0.76f}, 0.035f));
}

// The blade is the overlap of two circles of radius 0.4 whose centres lie 0.48 apart, which makes
// it 0.32 wide. The stalk is joined after the vein is cut, and starts inside the blade's lower tip
// so that no gap shows.
float leafShape(Vec p) {
    const Vec q = rotated(p - Vec{0, 0.42f}, -18);
    float d = intersect(circle(q, {-0.24f, 0}, 0.4f), circle(q, {0.24f, 0}, 0.4f));
    d = subtract(d, segment(q, {0, -0.26f}, {0, 0.24f}, 0.02f));
    return unite(d, segment(q, {0, -0.3f}, {0, -0.44f}, 0.03f));
}

float bellShape(Vec p) {
    float d = circle(p, {0, 0.36f}, 0.3f);
    // The band is wider than the body (0.34 against a radius of 0.3), so it cuts right across. The
    // ring is joined last and is untouched by the cuts.
    d = subtract(d, roundedBox(p, {0, 0.37f}, {0.34f, 0.028f}, 0));
    d = subtract(d, segment(p, {0, 0.02f}, {0, 0.18f}, 0.035f));
    return unite(d, outline(circle(p, {0, 0.72f}, 0.065f), 0.026f));
}

float hourglass(Vec p) {
    float d = roundedBox(p, {0, 0.73f}, {0.25f, 0.04f}, 0.03f);
    d = unite(d, roundedBox(p, {0, 0.03f}, {0.25f, 0.04f}, 0.03f));
    // The polygon's ends at 0.69 and 0.07 meet the inner edges of the two bars, so move them
    // together with the bars.
    return unite(
        d,
        polygon(p, {{-0.2f, 0.69f}, {0.2f, 0.69f}, {0.035f, 0.38f}, {0.2f, 0.07f}, {-0.2f, 0.07f}, {-0.035f, 0.38f}}));
}

float male(Vec p) {
    float d = outline(circle(p, {-0.07f, 0.28f}, 0.2f), 0.048f);
    d = unite(d, segment(p, {0.07f, 0.42f}, {0.29f, 0.64f}, 0.048f));
    return unite(d, polyline(p, {{0.1f, 0.67f}, {0.32f, 0.67f}, {0.32f, 0.45f}}, 0.048f));
}

float female(Vec p) {
    float d = outline(circle(p, {0, 0.5f}, 0.2f), 0.048f);
    d = unite(d, segment(p, {0, 0.3f}, {0, -0.04f}, 0.048f));
    return unite(d, segment(p, {-0.14f, 0.12f}, {0.14f, 0.12f}, 0.048f));
}

float person(Vec p) {
    // The term -p.y cuts the body off at the baseline. The circle taken out is 0.05 larger in
    // radius than the head, which leaves a gap between head and shoulders.
    const float body = subtract(intersect(ellipse(p, {0, 0.02f}, {0.31f, 0.36f}), -p.y), circle(p, {0, 0.56f}, 0.21f));
    return unite(circle(p, {0, 0.56f}, 0.16f), body);
}

// The figure is unchanged by a half turn about (0, 0.37): links and strokes come in opposite
// pairs, so a change to one needs the mirrored change to its partner.
float brokenLink(Vec p) {
    auto link = [&](Vec centre) {
        return outline(roundedBox(rotated(p - centre, -45), {0, 0}, {0.2f, 0.1f}, 0.1f), 0.042f);
    };
    float d = unite(link({-0.21f, 0.17f}), link({0.21f, 0.57f}));
    d = unite(d, segment(p, {-0.1f, 0.46f}, {-0.22f, 0.52f}, 0.03f));
    d = unite(d, segment(p, {-0.03f, 0.5f}, {-0.05f, 0.62f}, 0.03f));
    d = unite(d, segment(p, {0.1f, 0.28f}, {0.22f, 0.22f}, 0.03f));
    return unite(d, segment(p, {0.03f, 0.24f}, {0.05f, 0.12f}, 0.03f));
}

// With direction 1 the tip points left, with -1 right. Subtracting 0.02 moves the edge outwards
// and rounds the corners.
float triangle(Vec p, float direction) {
    return polygon(p, {{0.2f * direction, 0.64f}, {0.2f * direction, 0.06f}, {-0.22f * direction, 0.35f}}) - 0.02f;
}

// A bold letter centred on a point of the cell, in pixels.
void placeLetter(Mask& m, const GlyphFrame& f, const GlyphSource& bold, char32_t letter, float size, Vec centre,
                 bool knockOut) {
    const Glyph g = bold.render(letter, {size * f.em, f.squeeze, 0});
    // Adding 0.5 before the cast rounds to the nearest pixel for offsets that are not negative:
    // centre 20 and mask width 11 give 15.
    const int ox = static_cast<int>(centre.x - g.mask.width / 2.0f + 0.5f);
    const int oy = static_cast<int>(centre.y - g.mask.height / 2.0f + 0.5f);
    if (knockOut)
        m.cut(g.mask, ox, oy);
    else
        m.add(g.mask, ox, oy);
}

// The horizontal rule of byte 139: drawn over many glyph widths, so it spans the whole box
// and fades at both ends.
Mask rule(const GlyphFrame& f) {
    const float y = f.height / 2.0f, half = f.boxWidth / 2 - 2;
    Mask m = Mask::of(f.width, f.height, [&](float px, float py) {
        return segment({px, py}, {f.centreX - half, y}, {f.centreX + half, y}, 2.2f);
    });
    // Coverage falls to zero over the last 6 pixels of each end. A box 40 wide has half = 18, so a
    // pixel centre 15 from the middle keeps half its coverage.
    for (int py = 0; py < m.height; ++py)
        for (int px = 0; px < m.width; ++px)
            m.at(px, py) *= std::clamp((half - std::fabs(px + 0.5f - f.centreX)) / 6, 0.0f, 1.0f);
    return m;
}

SymbolArt shaped(const GlyphFrame& f, const Local& local, Colour c = palette::plainGlyph) {
    return {inCell(f, local), c};
}

// The suits fill their wide cells: a little larger than a capital, still on the baseline.
SymbolArt suit(const GlyphFrame& f, float (*shape)(Vec), Colour c) {
    // Dividing the point and multiplying the distance by k enlarges the shape about the origin,
    // which lies on the baseline, and keeps its distances true to scale.
    constexpr float k = 1.08f;
    return shaped(
        f, [shape](Vec p) { return shape(p * (1 / k)) * k; }, c);
}

} // namespace

// The cell is the text byte minus 32 in each case below, so byte 127 is cell 95. An empty result
// tells the caller that no shape is drawn here for that cell.
std::optional<SymbolArt> symbolArt(int cell, const GlyphFrame& f, const GlyphSource& bold) {
    // This is the point (0, 0.36) of the blind markers' circles in pixels; change both together or
    // the letter drifts off centre.
    const Vec markerCentre{f.centreX, f.baseline - 0.36f * f.em};
    switch (cell) {
    case 95:
        return shaped(f, hourglass); // byte 127: waiting for the others
    case 98:
        return shaped(f, male); // byte 130
    case 100:
        return shaped(f, person); // byte 132: a human player
    case 102:
        return shaped(f, female); // byte 134
    case 105:
        return shaped(f, [](Vec p) { return triangle(p, 1); }); // byte 137: back
    case 106:
        return shaped(f, [](Vec p) { return triangle(p, -1); }); // byte 138
    case 107:
        return SymbolArt{rule(f), palette::plainGlyph}; // byte 139
    case 109:
        return shaped(f, brokenLink); // byte 141: connection lost
    case 110: {                       // byte 142: big blind
        SymbolArt a = shaped(f, [](Vec p) { return circle(p, {0, 0.36f}, 0.37f); });
        // The B becomes a hole in the solid disc, whereas the S below is added inside an open
        // ring.
        placeLetter(a.mask, f, bold, U'B', 0.5f, markerCentre, true);
        return a;
    }
    case 111: { // byte 143: small blind
        SymbolArt a = shaped(f, [](Vec p) { return outline(circle(p, {0, 0.36f}, 0.335f), 0.05f); });
        placeLetter(a.mask, f, bold, U'S', 0.44f, markerCentre, false);
        return a;
    }
    case 120:
        return suit(f, suits::club, palette::plainGlyph); // byte 152
    case 121:
        return suit(f, suits::spade, palette::plainGlyph); // byte 153
    case 122:
        return suit(f, suits::heart, palette::suitRed); // byte 154
    case 123:
        return suit(f, suits::diamond, palette::suitRed); // byte 155
    case 124:
        return suit(f, acorn, palette::acorn); // byte 156: the German suits
    case 125:
        return suit(f, leafShape, palette::leaf); // byte 157
    case 126:
        return suit(f, suits::heart, palette::suitRed); // byte 158
    case 127:
        return suit(f, bellShape, palette::bell); // byte 159
    default:
        return std::nullopt;
    }
}

} // namespace art
