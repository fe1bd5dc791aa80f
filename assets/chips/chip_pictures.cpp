#include "assets/chips/chip_pictures.h"

#include "assets/art/shapes.h"
#include "assets/art/text_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace art::chips {

namespace {

constexpr int kInserts = 8; // rim inserts of a chip, around the face and along the edge

struct ChipLook {
    Colour base, insert, text;
    std::u32string value;
};

// Chips of 1, 5, 10, 25 and 100 units: white, red, blue, green and black; the money they mark.
const std::array<ChipLook, 5> kChips = {{
    {rgb(236, 234, 226), rgb(40, 70, 160), rgb(30, 40, 70), U"10"},
    {rgb(178, 30, 36), rgb(245, 240, 230), rgb(150, 20, 28), U"50"},
    {rgb(32, 70, 168), rgb(245, 240, 230), rgb(24, 52, 130), U"100"},
    {rgb(30, 128, 60), rgb(245, 240, 230), rgb(20, 96, 44), U"250"},
    {rgb(28, 28, 32), rgb(210, 180, 60), rgb(28, 28, 32), U"1000"},
}};

const Colour kCream = rgb(246, 240, 222);
const Colour kCopper = rgb(186, 110, 64), kSilver = rgb(198, 200, 206);
// The brass coins in three tones, light to deep, so that they tell apart on the table.
const Colour kPaleBrass = rgb(232, 204, 104), kBrass = rgb(210, 168, 64), kDeepBrass = rgb(182, 136, 40);
const Colour kMarkerBlue = rgb(34, 58, 140);

struct Coin {
    Colour outer, inner; // the 2 euro coin is bimetal: a silver ring round a brass core
    bool reeded;
    int notches; // dents round the rim (the 20 cent coin's flower)
    std::u32string value, unit;
};
const std::array<Coin, 5> kCoins = {{
    {kCopper, kCopper, false, 0, U"2", U"CENT"},
    {kPaleBrass, kPaleBrass, true, 0, U"10", U"CENT"},
    {kBrass, kBrass, false, 7, U"20", U"CENT"},
    {kDeepBrass, kDeepBrass, true, 0, U"50", U"CENT"},
    {kSilver, kBrass, true, 0, U"2", U"EURO"},
}};

Colour darker(Colour c, float k) { return mix(c, rgb(0, 0, 0), k); }
Colour lighter(Colour c, float k) { return mix(c, rgb(255, 255, 255), k); }

// A metal lit from the upper left: lighter there, darker at the lower right.
Paint metal(Colour c, Vec centre, float radius) {
    return [=](float x, float y) {
        const float t = ((x - centre.x) + (y - centre.y)) / (2 * radius);
        return t < 0 ? lighter(c, -0.35f * t) : darker(c, 0.3f * t);
    };
}

// The chip drawing maps a face tile mirrored onto the top face (u grows against the chip's x):
// values are painted mirrored so that they read the right way round on the table.
Mask mirrored(const Mask& m) {
    Mask out(m.width, m.height);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) out.at(x, y) = m.get(m.width - 1 - x, y);
    return out;
}

// The text centred on a point, at the size that fits its width into `width`.
void letters(Canvas& c, const GlyphSource& font, const std::u32string& text, Vec centre, float width, float height,
             Colour colour) {
    GlyphStyle style;
    style.size = height;
    float advance = 0;
    for (char32_t ch : text) advance += font.advance(ch, style.size);
    if (advance > width) style.size *= width / advance;
    const TextRun run = renderRun(font, text, style, 0, 2);
    const float capHeight = 0.72f * style.size; // digits and capitals
    const int ox = static_cast<int>(std::lround(centre.x - run.mask.width / 2.0f));
    const int oy = static_cast<int>(std::lround(centre.y + capHeight / 2 - run.baseline));
    c.fill(mirrored(run.mask), ox, oy, solid(colour));
}

struct Tile {
    Box box;
    Vec centre;
    float radius;
};
Tile tileAt(int k, int size) {
    const float r = size / 2.0f;
    return {{k * size, 0, (k + 1) * size, size}, {k * size + r, r}, r};
}

void chipFace(Canvas& c, const Tile& t, const ChipLook& look, const GlyphSource& bold) {
    const Vec o = t.centre;
    const float r = t.radius;
    c.fill([](float, float) { return -1.0f; }, solid(darker(look.base, 0.2f)), t.box);
    c.fill([=](float x, float y) { return circle({x, y}, o, r - 0.5f); }, metal(look.base, o, r), t.box);
    for (int i = 0; i < kInserts; ++i) {
        const float angle = (i + 0.5f) * 360.0f / kInserts;
        c.fill(
            [=](float x, float y) {
                const Vec q = rotated(Vec{x, y} - o, -angle);
                return roundedBox(q, {0.84f * r, 0}, {0.12f * r, 0.105f * r}, 0.03f * r);
            },
            solid(look.insert), t.box);
    }
    c.fill(
        [=](float x, float y) {
            return outline(circle({x, y}, o, 0.655f * r), 0.022f * r);
        },
        solid(darker(look.base, 0.35f)), t.box);
    c.fill([=](float x, float y) { return circle({x, y}, o, 0.6f * r); }, solid(kCream), t.box);
    c.fill(
        [=](float x, float y) {
            return outline(circle({x, y}, o, 0.54f * r), 0.012f * r);
        },
        solid(withAlpha(look.text, 0.5f)), t.box);
    letters(c, bold, look.value, o, 0.86f * r, 0.5f * r, look.text);
}

void coinFace(Canvas& c, const Tile& t, const Coin& coin, const GlyphSource& bold) {
    const Vec o = t.centre;
    const float r = t.radius;
    c.fill([](float, float) { return -1.0f; }, solid(darker(coin.outer, 0.3f)), t.box);
    const int notches = coin.notches;
    c.fill(
        [=](float x, float y) {
            float d = circle({x, y}, o, r - 0.5f);
            for (int i = 0; i < notches; ++i) {
                const Vec at = o + rotated(Vec{r, 0}, 360.0f * i / notches - 90);
                d = subtract(d, circle({x, y}, at, 0.1f * r));
            }
            return d;
        },
        metal(coin.outer, o, r), t.box);
    if (coin.inner.r != coin.outer.r)
        c.fill([=](float x, float y) { return circle({x, y}, o, 0.68f * r); }, metal(coin.inner, o, r), t.box);
    c.fill(
        [=](float x, float y) {
            return outline(circle({x, y}, o, 0.9f * r), 0.035f * r);
        },
        solid(lighter(coin.outer, 0.3f)), t.box);
    const Colour ink = darker(coin.inner, 0.55f);
    letters(c, bold, coin.value, {o.x, o.y - 0.1f * r}, 0.9f * r, 0.62f * r, ink);
    letters(c, bold, coin.unit, {o.x, o.y + 0.42f * r}, 0.8f * r, 0.22f * r, ink);
}

// The marker buttons: the dealer's "D", and the blinds as the GUI font shows them (the big
// blind's letter in a filled disc, the small blind's in a ring).
void markerFace(Canvas& c, const Tile& t, int id, const GlyphSource& bold) {
    const Vec o = t.centre;
    const float r = t.radius;
    c.fill([](float, float) { return -1.0f; }, solid(rgb(200, 200, 196)), t.box);
    c.fill([=](float x, float y) { return circle({x, y}, o, r - 0.5f); }, metal(rgb(244, 242, 236), o, r), t.box);
    c.fill(
        [=](float x, float y) {
            return outline(circle({x, y}, o, 0.86f * r), 0.03f * r);
        },
        solid(rgb(60, 60, 66)), t.box);
    switch (id) {
    case 0:
        letters(c, bold, U"D", o, 1.2f * r, 1.0f * r, rgb(20, 20, 24));
        break;
    case 1:
        c.fill([=](float x, float y) { return circle({x, y}, o, 0.62f * r); }, solid(kMarkerBlue), t.box);
        letters(c, bold, U"B", o, 0.9f * r, 0.72f * r, rgb(250, 250, 250));
        break;
    default:
        c.fill(
            [=](float x, float y) {
                return outline(circle({x, y}, o, 0.58f * r), 0.06f * r);
            },
            solid(kMarkerBlue), t.box);
        letters(c, bold, U"S", o, 0.8f * r, 0.64f * r, kMarkerBlue);
        break;
    }
}

// One tile column of an edge strip: the chip's colour, its inserts evenly round the rim, and
// a dark seam in the top and bottom rows where the chips of a column meet.
void edgeColumn(Canvas& c, int k, int size, Colour base, Colour insert, bool inserts, bool reeded) {
    const int height = c.height, seam = std::max(1, height / 16);
    const Box box{k * size, 0, (k + 1) * size, height};
    c.fill([](float, float) { return -1.0f; }, solid(base), box);
    if (reeded) {
        const float pitch = std::max(2.0f, size / 40.0f);
        c.fill(
            [=](float x, float) {
                const float f = std::fmod(x, pitch) / pitch;
                return f < 0.5f ? -1.0f : 1.0f;
            },
            solid(darker(base, 0.28f)), box);
    }
    if (inserts) {
        const float width = 0.96f * size / kInserts * 0.35f;
        for (int i = 0; i < kInserts; ++i) {
            const float u = 0.02f + 0.96f * (i + 0.5f) / kInserts;
            const float cx = k * size + u * size;
            c.fill(
                [=](float x, float y) {
                    return roundedBox({x, y}, {cx, height / 2.0f}, {width / 2, static_cast<float>(height)}, 0);
                },
                solid(insert), box);
        }
    }
    const Colour seamColour = darker(base, 0.65f);
    c.fill([=](float, float y) { return y < seam || y >= height - seam ? -1.0f : 1.0f; }, solid(seamColour), box);
}

} // namespace

int tileSize(int level) { return 32 << std::clamp(level, 1, 3); }

Canvas paintFaces(ChipSet set, int tile, const GlyphSource& bold) {
    Canvas c(tile * tileCount(set), tile);
    for (int k = 0; k < tileCount(set); ++k) {
        const Tile t = tileAt(k, tile);
        switch (set) {
        case ChipSet::plain:
            chipFace(c, t, kChips[static_cast<std::size_t>(k)], bold);
            break;
        case ChipSet::coins:
            coinFace(c, t, kCoins[static_cast<std::size_t>(k)], bold);
            break;
        case ChipSet::markers:
            markerFace(c, t, k, bold);
            break;
        }
    }
    return c;
}

Canvas paintEdges(ChipSet set, int tile) {
    Canvas c(tile * tileCount(set), tile / 4);
    for (int k = 0; k < tileCount(set); ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        switch (set) {
        case ChipSet::plain:
            edgeColumn(c, k, tile, kChips[i].base, kChips[i].insert, true, false);
            break;
        case ChipSet::coins:
            edgeColumn(c, k, tile, kCoins[i].outer, kCoins[i].outer, false, kCoins[i].reeded);
            break;
        case ChipSet::markers:
            edgeColumn(c, k, tile, rgb(238, 236, 230), kMarkerBlue, false, false);
            break;
        }
    }
    return c;
}

Canvas paintEye(int width, int height) {
    Canvas c(width, height);
    const Vec o{width / 2.0f, height / 2.0f};
    const float w = width * 0.46f, h = height * 0.42f;
    // The lids: two circle arcs meeting at the eye's corners.
    const float bend = (w * w - h * h) / (2 * h);
    auto lids = [=](float x, float y) {
        const Vec p{x, y};
        return intersect(circle(p, {o.x, o.y + bend}, bend + h), circle(p, {o.x, o.y - bend}, bend + h));
    };
    const Box all{0, 0, width, height};
    c.fill(lids, solid(rgb(40, 36, 44)), all);
    c.fill([=](float x, float y) { return lids(x, y) + 0.07f * height; }, solid(rgb(248, 248, 244)), all);
    auto inside = [=](float x, float y, float radius) {
        return intersect(circle({x, y}, o, radius), lids(x, y) + 0.07f * height);
    };
    c.fill([=](float x, float y) { return inside(x, y, 0.36f * height); }, solid(rgb(52, 110, 170)), all);
    c.fill([=](float x, float y) { return inside(x, y, 0.17f * height); }, solid(rgb(14, 14, 18)), all);
    c.fill(
        [=](float x, float y) {
            return circle({x, y}, {o.x - 0.1f * height, o.y - 0.1f * height}, 0.06f * height);
        },
        solid(rgb(255, 255, 255)), all);
    return c;
}

} // namespace art::chips
