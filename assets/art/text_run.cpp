/*
 * Sets a line of text in two passes: the first adds up the advances to size the mask, the second
 * renders each glyph and adds it at the pen. The pen stays fractional and is rounded only for
 * placing, so rounding errors do not pile up along the line.
 */
#include "assets/art/text_run.h"

#include <cmath>

namespace art {

TextRun renderRun(const GlyphSource& font, std::u32string_view text, const GlyphStyle& style, float tracking, int pad) {
    float width = 0;
    // Tracking goes between letters only: three letters get two gaps, and empty text gives a mask
    // just 2 * pad wide.
    for (std::size_t i = 0; i < text.size(); ++i)
        width +=
            font.advance(text[i], style.size) * style.scaleX + style.embolden + (i + 1 < text.size() ? tracking : 0);
    const float ascent = font.ascender() * style.size, descent = font.descender() * style.size;
    TextRun run{
        Mask(static_cast<int>(std::ceil(width)) + 2 * pad, static_cast<int>(std::ceil(ascent + descent)) + 2 * pad),
        pad + ascent};
    float pen = static_cast<float>(pad);
    for (char32_t c : text) {
        const Glyph g = font.render(c, style);
        run.mask.add(g.mask, static_cast<int>(std::lround(pen)) + g.left,
                     static_cast<int>(std::lround(run.baseline)) - g.top);
        pen += g.advance + tracking;
    }
    return run;
}

int inkCentredX(const TextRun& run, float centreX) {
    const Box ink = inkBox(run.mask);
    return static_cast<int>(std::lround(centreX - (ink.x0 + ink.x1) / 2.0f));
}

} // namespace art
