/*
 * Paints playing cards from signed distances: a shape is negative inside, and later fills lie over
 * earlier ones. A face starts with the paper and the corner indices, then takes one large pip, a
 * pip layout or a court panel, depending on its rank. Places are written in design units and
 * brought to pixels by one scale, so the drawing keeps its proportions at other widths. A back
 * picks one of three colour functions and evaluates it from the card's centre.
 */
#include "assets/cards/card_painter.h"

#include "assets/art/shapes.h"
#include "assets/art/suits.h"
#include "assets/art/text_run.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace art::cards {

namespace {

const Colour paper = rgb(251, 250, 245);
const Colour redInk = rgb(196, 22, 34);
const Colour blackInk = rgb(22, 22, 28);

Colour inkOf(Suit suit) { return isRed(suit) ? redInk : blackInk; }

float suitShape(Suit suit, Vec p) {
    switch (suit) {
    case Suit::Diamonds:
        return suits::diamond(p);
    case Suit::Hearts:
        return suits::heart(p);
    case Suit::Spades:
        return suits::spade(p);
    case Suit::Clubs:
        break;
    }
    return suits::club(p);
}

// The card's pixels with their design units: a card of design width 178 at `width` pixels.
struct Layout {
    // The scale comes from the width alone and serves both axes. The height is cut to whole
    // pixels: width 100 gives 162, not 162.9, so turning about the centre uses w and h rather than
    // the design size.
    int w, h;
    float s; // pixels per design unit
    explicit Layout(int width) : w(width), h(cellHeight(width)), s(width / static_cast<float>(kDesignWidth)) {}
    Vec at(float x, float y) const { return {x * s, y * s}; }
    // The point of a design point turned half a turn about the card's centre.
    Vec turned(Vec p) const { return {w - p.x, h - p.y}; }
};

// A suit of em size `size` centred on c; turned ones stand on their heads.
Shape pip(Suit suit, Vec c, float size, bool turned) {
    // The shape is evaluated in em units, and its distance is multiplied by size to become pixels
    // again. Adding 0.4 puts the middle of the 0.8 high suit on c, as suits are measured from
    // their baseline. Turning maps v to 0.8 - v, which leaves that middle at 0.4, so upright and
    // turned pips share the same centre.
    return [=](float x, float y) {
        float u = (x - c.x) / size, v = (c.y - y) / size + 0.4f;
        if (turned) u = -u, v = 0.8f - v;
        return suitShape(suit, {u, v}) * size;
    };
}

// Rounds outwards and adds one at the far side, so that pixels touched by the edge stay inside the
// box. A radius too small would clip the shape.
Box around(Vec c, float radius) {
    return {static_cast<int>(std::floor(c.x - radius)), static_cast<int>(std::floor(c.y - radius)),
            static_cast<int>(std::ceil(c.x + radius)) + 1, static_cast<int>(std::ceil(c.y + radius)) + 1};
}

void paintPip(Canvas& c, Suit suit, Vec centre, float size, bool turned) {
    c.fill(pip(suit, centre, size, turned), solid(inkOf(suit)), around(centre, size));
}

// A pip and its twin turned about the card's centre.
void paintPipPair(Canvas& c, const Layout& l, Suit suit, Vec centre, float size) {
    paintPip(c, suit, centre, size, false);
    paintPip(c, suit, l.turned(centre), size, true);
}

// Reversing all the values sends pixel (x, y) to (width - 1 - x, height - 1 - y), which is half a
// turn; the mask's size stays the same.
Mask turnedMask(const Mask& m) {
    Mask t = m;
    std::reverse(t.values.begin(), t.values.end());
    return t;
}

// Text whose ink is centred on x and starts at y (pixels); with `twin` also turned half a turn
// about the card's centre.
void paintText(Canvas& c, const Layout& l, const GlyphSource& font, std::u32string_view text, GlyphStyle style,
               float tracking, Vec topCentre, Colour ink, bool twin) {
    const TextRun run = renderRun(font, text, style, tracking, 2);
    const Box box = inkBox(run.mask);
    const int ox = static_cast<int>(std::lround(topCentre.x - (box.x0 + box.x1) / 2.0f));
    // Taking off box.y0 skips the empty rows above the ink, so the ink and not the mask starts at
    // topCentre.y.
    const int oy = static_cast<int>(std::lround(topCentre.y)) - box.y0;
    c.fill(run.mask, ox, oy, solid(ink));
    // The twin's left edge is the mirror of the first mask's right edge: on a card 178 wide, a
    // mask 30 wide at 10 covers 10 to 40, and its twin starts at 178 - 10 - 30 = 138 and ends at
    // 168.
    if (twin) c.fill(turnedMask(run.mask), l.w - ox - run.mask.width, l.h - oy - run.mask.height, solid(ink));
}

std::u32string rankText(Rank rank) {
    switch (rank) {
    case 1:
        return U"A";
    case 11:
        return U"J";
    case 12:
        return U"Q";
    case 13:
        return U"K";
    default:
        break;
    }
    std::u32string t;
    for (char ch : std::to_string(rank)) t += static_cast<char32_t>(ch);
    return t;
}

void paintPaper(Canvas& c) {
    c.fill([](float, float) { return -1.0f; }, solid(paper), {0, 0, c.width, c.height});
}

void paintIndices(Canvas& c, const Layout& l, Rank rank, Suit suit, const GlyphSource& font) {
    // The ten is the one index with two characters; it is narrowed and its digits pulled together
    // to fit the corner column the other ranks use.
    const bool wide = rank == 10;
    const GlyphStyle style{46 * l.s, wide ? 0.62f : 0.9f, 0.4f * l.s};
    paintText(c, l, font, rankText(rank), style, wide ? -1.5f * l.s : 0, l.at(23, 8), inkOf(suit), true);
    paintPipPair(c, l, suit, l.at(23, 62), 30 * l.s);
}

// Pip places of the number cards in design units; those below the middle stand on their heads.
struct PipPlace {
    float x, y;
};
std::vector<PipPlace> pipPlaces(Rank rank) {
    // Opposite places add up to the card's size, 60 + 118 = 178 and 46 + 244 = 290, so layouts
    // built from pairs look the same after half a turn. The thirds fall at 46 + 66 = 112 and 244 -
    // 66 = 178.
    constexpr float L = 60, M = 89, R = 118, top = 46, bottom = 244, mid = 145;
    constexpr float third = top + (bottom - top) / 3, twoThirds = bottom - (bottom - top) / 3;
    const std::vector<PipPlace> corners{{L, top}, {R, top}, {L, bottom}, {R, bottom}};
    std::vector<PipPlace> p;
    switch (rank) {
    case 2:
        p = {{M, top}, {M, bottom}};
        break;
    case 3:
        p = {{M, top}, {M, mid}, {M, bottom}};
        break;
    case 4:
        p = corners;
        break;
    case 5:
        p = corners, p.push_back({M, mid});
        break;
    case 6:
        p = corners, p.insert(p.end(), {{L, mid}, {R, mid}});
        break;
    case 7:
        // The seventh pip has no partner below: it sits at (46 + 145) / 2 = 95.5, so this layout
        // is not symmetric.
        p = corners, p.insert(p.end(), {{L, mid}, {R, mid}, {M, (top + mid) / 2}});
        break;
    case 8:
        p = corners, p.insert(p.end(), {{L, mid}, {R, mid}, {M, (top + mid) / 2}, {M, (mid + bottom) / 2}});
        break;
    case 9:
    case 10:
        p = corners, p.insert(p.end(), {{L, third}, {R, third}, {L, twoThirds}, {R, twoThirds}});
        if (rank == 9)
            p.push_back({M, mid});
        else
            p.insert(p.end(), {{M, (top + third) / 2}, {M, (twoThirds + bottom) / 2}});
        break;
    // Other ranks get an empty list, and so no pips.
    default:
        break;
    }
    return p;
}

void paintCourt(Canvas& c, const Layout& l, Rank rank, Suit suit, const GlyphSource& font) {
    const Colour ink = inkOf(suit);
    const Vec centre{l.w / 2.0f, l.h / 2.0f};
    // The panel stays 48 units from the sides and 14 from top and bottom, leaving the side columns
    // to the indices. At width 178 its half width is 89 - 48 = 41, so it runs from 48 to 130.
    const Vec half = l.at(l.w / 2.0f / l.s - 48, l.h / 2.0f / l.s - 14);
    const Box all{0, 0, l.w, l.h};
    const float radius = 7 * l.s;
    c.fill(
        [=](float x, float y) {
            return roundedBox({x, y}, centre, half, radius);
        },
        vertical(mix(paper, ink, 0.07f), mix(paper, ink, 0.16f), 0, static_cast<float>(l.h)), all);
    c.fill(
        [=](float x, float y) {
            return outline(roundedBox({x, y}, centre, half, radius), 1.3f * l.s);
        },
        solid(ink), all);
    const Vec inner{half.x - 4 * l.s, half.y - 4 * l.s};
    c.fill(
        [=](float x, float y) {
            return outline(roundedBox({x, y}, centre, inner, radius * 0.6f), 0.5f * l.s);
        },
        solid(withAlpha(ink, 0.8f)), all);
    paintPipPair(c, l, suit, l.at(89, 52), 34 * l.s);
    const GlyphStyle big{84 * l.s, 1.0f, 0};
    // Rendered only to measure the ink height, because paintText takes the top of the ink and not
    // its middle. Text, style and tracking must match the call below, or the letter sits off
    // centre.
    const TextRun probe = renderRun(font, rankText(rank), big, 0, 2);
    const Box box = inkBox(probe.mask);
    paintText(c, l, font, rankText(rank), big, 0, {centre.x, centre.y - (box.y1 - box.y0) / 2.0f}, ink, false);
}

} // namespace

bool isRed(Suit suit) { return suit == Suit::Diamonds || suit == Suit::Hearts; }

Canvas paintBlank(int width) {
    Canvas c(width, cellHeight(width));
    paintPaper(c);
    return c;
}

Canvas paintFace(Rank rank, Suit suit, int width, const CardFonts& fonts) {
    const Layout l(width);
    Canvas c(l.w, l.h);
    paintPaper(c);
    paintIndices(c, l, rank, suit, fonts.index);
    if (rank == 1) {
        paintPip(c, suit, {l.w / 2.0f, l.h / 2.0f}, 112 * l.s, false);
    } else if (rank > 10) {
        paintCourt(c, l, rank, suit, fonts.court);
    } else {
        // A pip exactly on the middle line, at 145, stays upright.
        for (const PipPlace& p : pipPlaces(rank)) paintPip(c, suit, l.at(p.x, p.y), 40 * l.s, p.y > 145);
    }
    return c;
}

namespace {

// The pattern of a back as a colour at a point given from the card's centre (design units);
// every pattern is the same at (dx, dy) and (-dx, -dy).
using BackPattern = Colour (*)(float dx, float dy);

// The distance of t from the nearest line, with lines at odd multiples of half the pitch: for
// pitch 11, t = 5.5 gives 0 and t = 0 gives 5.5. Taking |t| first makes t and -t agree, which the
// backs' symmetry needs.
float stripe(float t, float pitch) { return std::fabs(std::fmod(std::fabs(t), pitch) - pitch / 2); }

Colour latticeBack(float dx, float dy) {
    const Colour base = rgb(142, 18, 30), line = rgb(226, 120, 112);
    // The factor 0.7071 turns the diagonal sums into true distances, so the lines lie 11 units
    // apart measured across them.
    const float d = std::min(stripe((dx + dy) * 0.7071f, 11), stripe((dx - dy) * 0.7071f, 11));
    return mix(line, base, std::clamp(d - 0.6f, 0.0f, 1.0f));
}

Colour ringBack(float dx, float dy) {
    const Colour base = rgb(28, 58, 138), line = rgb(150, 180, 236);
    const float box = roundedBox({dx, dy}, {0, 0}, {62, 118}, 24);
    // Inside the box the rings follow its outline at depths 4, 12, 20 and so on. Outside, 9 is
    // large enough to end as the plain base colour after the clamp.
    const float ring = box > 0 ? 9 : stripe(box, 8);
    const float medallion = std::fabs(circle({dx, dy}, {0, 0}, 24)) - 1.2f;
    return mix(line, base, std::clamp(std::min(ring - 0.8f, medallion), 0.0f, 1.0f));
}

Colour dotBack(float dx, float dy) {
    const Colour base = rgb(18, 96, 58), dot = rgb(170, 222, 180);
    // The offset from the nearest grid point, between -6 and 6: dx = 17 rounds to grid point 12
    // and gives 5.
    const float gx = dx - std::round(dx / 12) * 12, gy = dy - std::round(dy / 12) * 12;
    const float dots = std::sqrt(gx * gx + gy * gy) - 2.4f;
    const float diamond = std::fabs(std::fabs(dx) * 1.6f + std::fabs(dy) - 64) - 1.6f;
    return mix(dot, base, std::clamp(std::min(dots, diamond) + 0.5f, 0.0f, 1.0f));
}

} // namespace

Canvas paintBack(int design, int width) {
    static constexpr BackPattern patterns[] = {latticeBack, ringBack, dotBack};
    // A design outside 1..3 takes the nearest pattern, so the index stays within the table.
    const BackPattern pattern = patterns[std::clamp(design, 1, 3) - 1];
    const Layout l(width);
    Canvas c(l.w, l.h);
    paintPaper(c);
    const Vec centre{l.w / 2.0f, l.h / 2.0f};
    const Vec half = l.at(kDesignWidth / 2.0f - 9, kDesignHeight / 2.0f - 9);
    const float s = l.s;
    const Box all{0, 0, l.w, l.h};
    c.fill(
        [=](float x, float y) {
            return roundedBox({x, y}, centre, half, 7 * s);
        },
        [=](float x, float y) { return pattern((x - centre.x) / s, (y - centre.y) / s); }, all);
    const Vec frame{half.x - 5 * s, half.y - 5 * s};
    c.fill(
        [=](float x, float y) {
            return outline(roundedBox({x, y}, centre, frame, 4 * s), 0.8f * s);
        },
        solid(withAlpha(paper, 0.85f)), all);
    return c;
}

} // namespace art::cards
