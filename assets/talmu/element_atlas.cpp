#include "element_atlas.h"

#include "assets/art/canvas.h"
#include "assets/art/shapes.h"
#include "atlas_icons.h"
#include "palette.h"

#include "talmu/texture_cells.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace art {

namespace {

constexpr int kWidth = 1024, kHeight = 640;

// A sampled rectangle in picture pixels (y downward), t wrapped into the picture.
struct Area {
    float x0, y0, x1, y1;
    Vec centre() const { return {(x0 + x1) / 2, (y0 + y1) / 2}; }
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    Box box(int pad = 0) const {
        return {static_cast<int>(x0) - pad, static_cast<int>(y0) - pad, static_cast<int>(std::ceil(x1)) + pad,
                static_cast<int>(std::ceil(y1)) + pad};
    }
};

Area areaOf(const TTexRect& r) {
    const double t0 = r.t0 - std::floor(r.t0), t1 = t0 + (r.t1 - r.t0);
    return {static_cast<float>(r.s0 * kWidth), static_cast<float>((1 - t1) * kHeight),
            static_cast<float>(r.s1 * kWidth), static_cast<float>((1 - t0) * kHeight)};
}

Shape shapeOf(std::function<float(Vec)> shape) {
    return [shape](float x, float y) { return shape({x, y}); };
}

// A soft shadow of a shape, offset down and to the right.
void castShadow(Canvas& c, const Shape& shape, Box b, float strength, int blur = 5) {
    Mask m = Mask::of(b.x1 - b.x0, b.y1 - b.y0, [&](float x, float y) { return shape(x + b.x0, y + b.y0); });
    m.blur(blur);
    c.fill(m, b.x0 + 2, b.y0 + 3, solid(palette::shadow), strength);
}

Colour lighter(Colour c, float k) { return mix(c, {1, 1, 1, c.a}, k); }
Colour darker(Colour c, float k) { return mix(c, {0, 0, 0, c.a}, k); }

// A gold-rimmed coin with a coloured face: the base of every round button.
float coin(Canvas& c, Area a, Colour face) {
    const Vec m = a.centre();
    const float r = std::min(a.width(), a.height()) / 2 - 9; // room for the shadow inside the cell
    const Box b = a.box();
    castShadow(c, shapeOf([&](Vec p) { return circle(p, m, r); }), b, 0.55f);
    c.fill(shapeOf([&](Vec p) { return circle(p, m, r); }),
           vertical(palette::goldShine, palette::goldDark, m.y - r, m.y + r), b);
    c.fill(shapeOf([&](Vec p) { return outline(circle(p, m, r - 0.8f), 0.8f); }), solid(palette::goldDeep), b);
    const float f = 0.8f * r;
    c.fill(shapeOf([&](Vec p) { return circle(p, m, f); }),
           vertical(lighter(face, 0.18f), darker(face, 0.45f), m.y - f, m.y + f), b);
    c.fill(shapeOf([&](Vec p) { return outline(circle(p, m, f), 1.2f); }), solid(withAlpha(palette::shadow, 0.55f)), b);
    c.fill(shapeOf([&](Vec p) {
               return intersect(circle(p, m, f - 3), ellipse(p, {m.x, m.y - 0.55f * f}, {0.8f * f, 0.5f * f}));
           }),
           vertical(withAlpha(palette::ivory, 0.22f), withAlpha(palette::ivory, 0.0f), m.y - f, m.y), b);
    return r;
}

// A gold icon with a soft shadow, drawn in the icon frame of unit `unit` around the area's centre.
void emblem(Canvas& c, Area a, float unit, const std::function<float(Vec)>& icon) {
    const Vec m = a.centre();
    const Shape shape = [&](float x, float y) { return icon({(x - m.x) / unit, (y - m.y) / unit}) * unit; };
    castShadow(c, shape, a.box(), 0.7f, 3);
    c.fill(shape, vertical(palette::goldShine, palette::gold, m.y - 0.5f * unit, m.y + 0.5f * unit), a.box());
}

void iconCoin(Canvas& c, int cell, const std::function<float(Vec)>& icon, Colour face = palette::felt) {
    const Area a = areaOf(atlasCellRect(cell));
    emblem(c, a, coin(c, a, face), icon);
}

// The button background: a green plaque in a gold rim with cut corners. The chamfered quad
// keeps the cell's scale only inside its corner cut, whose legs are at most about 23 x 24
// pixels here at the heights buttons have; the art's corners lie within that, so buttons of
// every width show the same corners. The quad's right edge samples the less of the cell the
// wider the button is: the art ends where a button 340 units wide still shows all of it.
void button(Canvas& c) {
    const Area a = areaOf(atlasCellRect(1));
    constexpr float inset = 2, rightInset = 5, legX = 24, legY = 26;
    const float x0 = a.x0 + inset, x1 = a.x1 - rightInset, y0 = a.y0 + inset, y1 = a.y1 - inset;
    const std::vector<Vec> plaque = {{x0, y0 + legY}, {x0 + legX, y0}, {x1 - legX, y0}, {x1, y0 + legY},
                                     {x1, y1 - legY}, {x1 - legX, y1}, {x0 + legX, y1}, {x0, y1 - legY}};
    auto inside = [&](float by) { return shapeOf([&, by](Vec p) { return polygon(p, plaque) + by; }); };
    auto line = [&](float by, float half) {
        return shapeOf([&, by, half](Vec p) { return outline(polygon(p, plaque) + by, half); });
    };
    const Box b = a.box();
    constexpr float face = 7;
    c.fill(inside(0), vertical(palette::goldShine, palette::goldDark, y0, y1), b);
    c.fill(line(0.9f, 0.9f), solid(palette::goldDeep), b);
    c.fill(inside(face), vertical(palette::feltLight, palette::feltDeep, y0 + face, y1 - face), b);
    c.fill(line(face, 1.3f), solid(withAlpha(palette::shadow, 0.5f)), b);
    const float middle = a.centre().y - 4;
    c.fill(shapeOf([&](Vec p) { return intersect(polygon(p, plaque) + face + 3, p.y - middle); }),
           vertical(withAlpha(palette::ivory, 0.2f), withAlpha(palette::ivory, 0.02f), y0 + face, middle), b);
}

void checkBox(Canvas& c, int cell, bool checked) {
    const Area a = areaOf(atlasCellRect(cell));
    const Vec m = a.centre();
    const float half = std::min(a.width(), a.height()) / 2 - 9, radius = 0.3f * half;
    const Box b = a.box();
    auto square = [&](float inset) {
        return shapeOf([&, inset](Vec p) { return roundedBox(p, m, {half - inset, half - inset}, radius); });
    };
    castShadow(c, square(0), b, 0.5f);
    c.fill(square(0), vertical(palette::goldShine, palette::goldDark, m.y - half, m.y + half), b);
    c.fill(shapeOf([&](Vec p) {
               return outline(roundedBox(p, m, {half - 0.8f, half - 0.8f}, radius), 0.8f);
           }),
           solid(palette::goldDeep), b);
    c.fill(square(9), vertical(palette::feltDeep, palette::feltDark, m.y - half, m.y + half), b);
    c.fill(shapeOf([&](Vec p) {
               return outline(roundedBox(p, m, {half - 9, half - 9}, radius - 3), 1.3f);
           }),
           solid(withAlpha(palette::shadow, 0.6f)), b);
    if (checked) emblem(c, a, half, icons::checkMark);
}

// The edit field: a dark recessed field in a thin gold line, its rounded ends in the caps.
void editBar(Canvas& c) {
    const Area a = areaOf(kEditBarRect);
    const Vec m = a.centre();
    const Box b = a.box();
    auto field = [&](float inset) {
        return shapeOf([&, inset](Vec p) {
            return roundedBox(p, m, {a.width() / 2 - 1.5f - inset, a.height() / 2 - 3 - inset}, 17 - inset);
        });
    };
    c.fill(field(0), vertical(palette::goldLight, palette::goldDark, a.y0, a.y1), b);
    c.fill(field(4), vertical(rgb(2, 14, 9), rgb(12, 44, 30), a.y0, a.y1), b);
    c.fill(shapeOf([&](Vec p) { return intersect(field(4)(p.x, p.y), p.y - (a.y0 + 24)); }),
           vertical(withAlpha(palette::shadow, 0.55f), withAlpha(palette::shadow, 0), a.y0 + 4, a.y0 + 24), b);
}

// The scroll thumb: a gold bar shaded as a rod, its rounded ends in the caps.
void scrollThumb(Canvas& c) {
    const Area a = areaOf(kScrollBarRect);
    const Vec m = a.centre();
    const Box b = a.box();
    const float rx = 19, ry = 31, hw = a.width() / 2 - 14, hh = a.height() / 2 - 4;
    auto rod = [&](float inset) {
        return shapeOf([&, inset](Vec p) {
            const Vec q{p.x, m.y + (p.y - m.y) * rx / ry};
            return roundedBox(q, m, {hw - inset, hh * rx / ry - inset}, rx - inset);
        });
    };
    const Paint shade = [&](float x, float) {
        const float u = (x - (m.x - hw)) / (2 * hw);
        if (u < 0.3f) return mix(palette::goldDark, palette::goldLight, u / 0.3f);
        if (u < 0.45f) return mix(palette::goldLight, palette::goldShine, (u - 0.3f) / 0.15f);
        return mix(palette::goldShine, palette::goldDark, (u - 0.45f) / 0.55f);
    };
    c.fill(rod(0), shade, b);
    c.fill(shapeOf([&](Vec p) { return outline(rod(0.9f)(p.x, p.y), 0.9f); }), solid(palette::goldDeep), b);
}

// A gold frame bar, shaded across its width from the outer edge (0) to the inner (1).
void frameBar(Canvas& c, const double uv[2], bool upright, bool outerFirst) {
    const Area a = areaOf(shadeBarRect(uv[0], uv[1]));
    const Box b = a.box(6);
    const Paint profile = [=](float x, float y) {
        float p = upright ? (x - a.x0) / a.width() : (y - a.y0) / a.height();
        if (!outerFirst) p = 1 - p;
        if (p < 0.35f) return mix(palette::goldDeep, palette::goldShine, p / 0.35f);
        if (p < 0.7f) return mix(palette::goldShine, palette::gold, (p - 0.35f) / 0.35f);
        return mix(palette::gold, palette::goldDark, (p - 0.7f) / 0.3f);
    };
    c.fill([](float, float) { return -1.0f; }, profile, b);
}

// The glow under a dialog's top edge: clear at its top, strongest at the middle of its bottom.
void titleGlow(Canvas& c) {
    const Area a = areaOf(shadeBarRect(-1, -1));
    // It ends a pixel short of the picture's bottom edge: the top edge of every cell in the
    // top row samples a sliver past it, which wraps to that last pixel row; and a pixel past its
    // right edge, short of the cell beside it.
    const Box b{static_cast<int>(a.x0) - 2, static_cast<int>(a.y0) - 4, static_cast<int>(a.x1) + 1, kHeight - 1};
    const Paint glow = [=](float x, float y) {
        const float t = std::clamp((y - a.y0) / a.height(), 0.0f, 1.0f);
        const float u = std::clamp((x - a.x0) / a.width(), 0.0f, 1.0f);
        const float across = 0.3f + 0.7f * (1 - (2 * u - 1) * (2 * u - 1));
        return withAlpha(mix(palette::goldLight, palette::goldShine, t), std::pow(t, 1.6f) * across);
    };
    c.fill([](float, float) { return -1.0f; }, glow, b);
}

} // namespace

Atlas makeElementAtlas() {
    Canvas c(kWidth, kHeight);
    coin(c, areaOf(atlasCellRect(0)), palette::felt);
    button(c);
    checkBox(c, 6, false);
    checkBox(c, 7, true);
    iconCoin(c, 8, [](Vec p) { return icons::doubleTriangle(p, 1); });
    iconCoin(c, 9, [](Vec p) { return icons::doubleTriangle(p, -1); });
    iconCoin(c, 10, [](Vec p) { return icons::triangle(p, 1); });
    iconCoin(c, 11, [](Vec p) { return icons::triangle(p, -1); });
    iconCoin(c, 12, icons::speechBubble);
    iconCoin(c, 13, icons::eye);
    iconCoin(c, 16, icons::minimise);
    iconCoin(c, 17, icons::resize);
    iconCoin(c, 18, icons::move);
    iconCoin(c, 19, icons::cross, palette::alarm);
    iconCoin(c, 21, icons::plus);
    iconCoin(c, 24, [](Vec p) { return icons::chevron(p, {-1, 0}); });
    iconCoin(c, 25, [](Vec p) { return icons::chevron(p, {1, 0}); });
    iconCoin(c, 26, [](Vec p) { return icons::chevron(p, {0, -1}); });
    iconCoin(c, 27, [](Vec p) { return icons::chevron(p, {0, 1}); });
    iconCoin(c, 32, icons::spade);
    iconCoin(c, 33, icons::gear);
    iconCoin(c, 34, icons::speaker);
    iconCoin(c, 35, icons::question);
    iconCoin(c, 36, icons::trophy);
    iconCoin(c, kFoldCell, icons::foldedCards, palette::alarm);
    iconCoin(c, kCallCell, icons::chip, palette::sea);
    iconCoin(c, kRaiseCell, icons::raiseArrow, palette::amber);
    iconCoin(c, kAllInCell, icons::chipTower, palette::plum);
    editBar(c);
    scrollThumb(c);
    frameBar(c, kFrameBarTop, false, true);
    frameBar(c, kFrameBarBottom, false, false);
    frameBar(c, kFrameBarLeft, true, true);
    frameBar(c, kFrameBarRight, true, false);
    titleGlow(c);
    return {c.colourPicture(), c.alphaPicture()};
}

} // namespace art
