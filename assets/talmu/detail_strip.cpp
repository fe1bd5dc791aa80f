/*
 * Draws the strip on one canvas, level by level, and returns its colour and alpha pictures. Bars
 * have the same places and heights in each segment; only their fill depends on the level. Nothing
 * is painted between them.
 */
#include "detail_strip.h"

#include "assets/art/canvas.h"
#include "assets/art/shapes.h"
#include "palette.h"

namespace art {

DetailStrip makeDetailStrip() {
    constexpr int levels = 6, segment = 224, height = 32;
    constexpr float barWidth = 26, gap = 8, margin = 14, bottom = 28;
    Canvas c(levels * segment, height);
    for (int level = 1; level <= levels; ++level)
        for (int bar = 0; bar < levels; ++bar) {
            // Level 2, bar 3 starts at 224 + 14 + 3 * 34 = 340. The last bar ends 14 short of its
            // segment, matching the left margin.
            const float x0 = (level - 1) * segment + margin + bar * (barWidth + gap);
            const float top = bottom - (6 + bar * 3.6f);
            const Vec centre{x0 + barWidth / 2, (top + bottom) / 2};
            const Vec half{barWidth / 2, (bottom - top) / 2};
            const Box box{static_cast<int>(x0) - 1, 0, static_cast<int>(x0 + barWidth) + 1, height};
            const Shape shape = [=](float x, float y) { return roundedBox({x, y}, centre, half, 3); };
            // Bars count from 0, so level 1 lights bar 0 alone and level 6 leaves none unlit.
            if (bar < level) {
                c.fill(shape, vertical(palette::goldShine, palette::goldDark, top, bottom), box);
            } else {
                c.fill(shape, solid(withAlpha(palette::feltDeep, 0.7f)), box);
                c.fill(
                    [=](float x, float y) {
                        return outline(roundedBox({x, y}, centre, half - Vec{0.7f, 0.7f}, 2.3f), 0.7f);
                    },
                    solid(withAlpha(palette::gold, 0.55f)), box);
            }
        }
    return {c.colourPicture(), c.alphaPicture()};
}

} // namespace art
