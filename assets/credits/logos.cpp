/*
 * Draws three logos, each on the same framed felt ground and each finished as a plain colour
 * picture. Shapes are signed distances in pixels, negative inside, and are filled from back to
 * front, so the order of the fills decides what stays visible. Sizes derive from the picture's
 * width and height, while text padding and shadows are fixed in pixels.
 */
#include "logos.h"

#include "assets/art/canvas.h"
#include "assets/art/shapes.h"
#include "assets/art/suits.h"
#include "assets/art/text_run.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

const Colour felt = rgb(14, 66, 42), feltDeep = rgb(6, 36, 24);
const Colour gold = rgb(214, 172, 72), goldLight = rgb(246, 218, 138), goldDark = rgb(150, 108, 38);
const Colour ivory = rgb(250, 246, 232), red = rgb(200, 40, 40), ink = rgb(20, 20, 24);

// The felt ground with a thin gold frame.
Canvas ground(int w, int h) {
    Canvas c(w, h);
    const Box all{0, 0, w, h};
    // One hundredth of the shorter side, so the frame keeps its weight on wide and tall pictures
    // alike.
    const float k = std::min(w, h) / 100.0f;
    c.fill([](float, float) { return -1.0f; }, vertical(felt, feltDeep, 0, static_cast<float>(h)), all);
    const Vec centre{w / 2.0f, h / 2.0f}, half{w / 2.0f - 3 * k, h / 2.0f - 3 * k};
    c.fill(
        [=](float x, float y) {
            return outline(roundedBox({x, y}, centre, half, 8 * k), 1.2f * k);
        },
        solid(gold), all);
    return c;
}

// A text with its ink centred on (cx, baseline).
void centredText(Canvas& c, const TextRun& run, float cx, float baseline, const Paint& paint) {
    const int x = inkCentredX(run, cx);
    const int y = static_cast<int>(std::lround(baseline - run.baseline));
    // The shadow is a blurred copy filled before the text, two pixels right and down, so the sharp
    // letters cover it. The padding asked of renderRun gives the blur empty room around the ink.
    Mask shade = run.mask;
    shade.blur(2);
    c.fill(shade, x + 2, y + 2, solid(withAlpha(rgb(0, 0, 0), 0.7f)));
    c.fill(run.mask, x, y, paint);
}

plat::Picture opaque(const Canvas& c) { return c.colourPicture(); }

} // namespace

plat::Picture makeChipLogo(int w, int h, const GlyphSource& serifBold) {
    Canvas c = ground(w, h);
    const Box all{0, 0, w, h};
    const Vec centre{w / 2.0f, h / 2.0f};
    const float r = std::min(w, h) * 0.4f;
    // A chip: ivory rim with red inlays, a red face and a gold ring.
    c.fill([=](float x, float y) { return circle({x, y}, centre, r); }, solid(ivory), all);
    c.fill(
        [=](float x, float y) {
            const Vec p = Vec{x, y} - centre;
            const float angle = std::atan2(p.y, p.x) * 180 / 3.14159265f;
            // The angle from the nearest multiple of 45 degrees, between -22.5 and 22.5. Adding
            // 360 keeps fmod's input positive: 50 becomes 432.5, leaves 27.5 and ends as 5.
            const float sector = std::fmod(angle + 360.0f + 22.5f, 45.0f) - 22.5f; // eight inlays
            // Degrees times radius give an arc length, so an inlay is about 0.32 r wide at every
            // radius instead of a wedge. The larger of the two distances keeps only the overlap
            // with the rim band from 0.72 r to r.
            return std::max(std::fabs(sector) * length(p) * 3.14159265f / 180 - r * 0.16f,
                            std::fabs(length(p) - r * 0.86f) - r * 0.14f);
        },
        solid(red), all);
    c.fill([=](float x, float y) { return circle({x, y}, centre, r * 0.68f); }, solid(rgb(160, 28, 28)), all);
    c.fill([=](float x, float y) { return outline(circle({x, y}, centre, r * 0.62f), r * 0.025f); }, solid(gold), all);
    const TextRun k = renderRun(serifBold, U"K", {r * 1.05f, 1, 0}, 0, 4);
    centredText(c, k, centre.x, centre.y + r * 0.37f,
                vertical(goldLight, goldDark, centre.y - r * 0.4f, centre.y + r * 0.4f));
    return opaque(c);
}

plat::Picture makeSuitsLogo(int w, int h) {
    Canvas c = ground(w, h);
    const Box all{0, 0, w, h};
    // An ivory card face in the middle, the four suits on it two by two.
    const Vec centre{w / 2.0f, h / 2.0f}, half{w * 0.34f, h * 0.36f};
    c.fill([=](float x, float y) { return roundedBox({x, y}, centre, half, half.y * 0.18f); }, solid(ivory), all);
    using SuitShape = float (*)(Vec);
    const struct {
        SuitShape shape;
        Colour colour;
        float dx, dy;
    } suits[] = {{suits::spade, ink, -1, -1},
                 {suits::heart, red, 1, -1},
                 {suits::diamond, red, -1, 1},
                 {suits::club, ink, 1, 1}};
    const float em = half.y * 0.95f;
    for (const auto& s : suits) {
        // Suits are measured from their baseline, so it is lowered by 0.4 em, half their height,
        // to centre each suit in its quarter.
        const Vec at{centre.x + s.dx * half.x * 0.48f, centre.y + s.dy * half.y * 0.46f + em * 0.4f};
        c.fill(
            [=](float x, float y) {
                // y grows downwards but v upwards, hence the swapped difference; multiplying by em
                // turns the distance back into pixels.
                return s.shape({(x - at.x) / em, (at.y - y) / em}) * em;
            },
            solid(s.colour), all);
    }
    return opaque(c);
}

plat::Picture makeNameLogo(int w, int h, const GlyphSource& serifBold, const GlyphSource& sansBold) {
    Canvas c = ground(w, h);
    const Box all{0, 0, w, h};
    // Text and line weights follow the height alone, while the rule's length follows the width.
    const float k = h / 100.0f;
    const TextRun name = renderRun(serifBold, U"Kestrova", {27 * k, 1, 0}, 1 * k, 6);
    // The gradient ends on the baseline at 52 k, so its whole range falls on the letters.
    centredText(c, name, w / 2.0f, 52 * k, vertical(goldLight, goldDark, 22 * k, 52 * k));
    const float ruleY = 63 * k;
    c.fill(
        [=](float x, float y) {
            return segment({x, y}, {w * 0.18f, ruleY}, {w * 0.82f, ruleY}, 1.1f * k);
        },
        solid(gold), all);
    const TextRun hold = renderRun(sansBold, U"HOLD'EM", {15 * k, 1, 0}, 3 * k, 4);
    centredText(c, hold, w / 2.0f, 84 * k, solid(ivory));
    return opaque(c);
}

} // namespace art
