/*
 * Composes the title on one canvas and returns its colour and alpha as separate pictures.
 * makeTitle paints from back to front: the title's shadow, rim and gold face, then the rule with
 * its gem, then the subtitle over its own shadow, so the order of the fills decides what covers
 * what. Positions are given for a width of 768 and scaled by k.
 */
#include "titles.h"

#include "assets/art/canvas.h"
#include "assets/art/shapes.h"
#include "assets/art/text_run.h"
#include "palette.h"

#include <cmath>

namespace art {

namespace {

// A text placed with its ink centred on x and its baseline on y.
struct Placed {
    TextRun run;
    int x, y;
};

Placed place(TextRun run, float centreX, float baseline) {
    // Both offsets are worked out before the run is moved into the result, because they read from
    // it.
    const int x = inkCentredX(run, centreX);
    const int y = static_cast<int>(std::lround(baseline - run.baseline));
    return {std::move(run), x, y};
}

// The blur spreads the letters outwards, the strength makes that soft edge denser, and adding the
// original back keeps their bodies solid.
Mask grown(const Mask& m, int radius, float strength) {
    Mask g = m;
    g.blur(radius);
    g.multiply(strength);
    g.add(m);
    return g;
}

} // namespace

TitlePicture makeTitle(int width, const GlyphSource& serifBold, const GlyphSource& sansBold) {
    const int height = width / 3;
    const float k = width / 768.0f; // sizes below are for the 768-pixel picture
    Canvas c(width, height);

    const float titleBase = 150 * k;
    Placed title = place(renderRun(serifBold, U"Kestrova", {150 * k, 1, 0}, 4 * k, 12), width / 2.0f, titleBase);
    Placed sub = place(renderRun(sansBold, U"TEXAS HOLD'EM", {27 * k, 1, 0}, 9 * k, 8), width / 2.0f, 222 * k);

    Mask shadow = grown(title.run.mask, static_cast<int>(10 * k), 2.0f);
    shadow.blur(static_cast<int>(8 * k));
    c.fill(shadow, title.x + static_cast<int>(5 * k), title.y + static_cast<int>(8 * k), solid(palette::shadow), 0.75f);
    // The radius is 5 at width 768 and 3 at width 600; the lower bound of 2 matters only below
    // about 308.
    const Mask rim = grown(title.run.mask, std::max(2, static_cast<int>(5 * k)), 3.0f);
    c.fill(rim, title.x, title.y, vertical(palette::goldDark, palette::goldDeep, titleBase - 110 * k, titleBase));

    const float capTop = titleBase - 105 * k;
    // Runs from t = 0 at the capitals' top to 1 at the baseline. The colour jumps at 0.42 and 0.5
    // instead of blending, which gives a hard, metallic edge; at width 768 these lie near y = 89
    // and 97.5.
    const Paint goldFace = [=](float, float y) {
        const float t = std::clamp((y - capTop) / (titleBase - capTop), 0.0f, 1.0f);
        if (t < 0.42f) return mix(palette::goldShine, palette::goldLight, t / 0.42f);
        if (t < 0.5f) return mix(palette::gold, palette::goldLight, (t - 0.42f) / 0.08f * 0.3f);
        return mix(palette::gold, palette::goldDark, (t - 0.5f) / 0.5f);
    };
    c.fill(title.run.mask, title.x, title.y, goldFace);

    // A rule with a diamond in its middle between title and subtitle.
    const float ruleY = 182 * k, half = width * 0.3f;
    const Vec centre{width / 2.0f, ruleY};
    const Box all{0, 0, width, height};
    // The gap is cut from the line before the gem is joined, or it would remove the gem too.
    const Shape rule = [=](float x, float y) {
        const float line = segment({x, y}, {centre.x - half, ruleY}, {centre.x + half, ruleY}, 1.4f * k);
        const float gap = roundedBox({x, y}, centre, {26 * k, 10 * k}, 0);
        const float gem = polygon({x, y}, {{centre.x, ruleY - 11 * k},
                                           {centre.x + 8 * k, ruleY},
                                           {centre.x, ruleY + 11 * k},
                                           {centre.x - 8 * k, ruleY}});
        return unite(subtract(line, gap), gem);
    };
    // Sampling at x - 2k, y - 3k shifts the shadow right and down, and the -1 widens it by a
    // pixel.
    c.fill([&](float x, float y) { return rule(x - 2 * k, y - 3 * k) - 1; }, solid(withAlpha(palette::shadow, 0.6f)),
           all);
    c.fill(rule, vertical(palette::goldShine, palette::goldDark, ruleY - 11 * k, ruleY + 11 * k), all);

    // Blurs a copy, since the sharp mask is still needed for the last fill.
    Mask subShadow = sub.run.mask;
    subShadow.blur(static_cast<int>(4 * k));
    c.fill(subShadow, sub.x + static_cast<int>(2 * k), sub.y + static_cast<int>(3 * k), solid(palette::shadow), 0.9f);
    c.fill(sub.run.mask, sub.x, sub.y, vertical(palette::ivory, palette::goldLight, 200 * k, 222 * k));
    return {c.colourPicture(), c.alphaPicture()};
}

} // namespace art
