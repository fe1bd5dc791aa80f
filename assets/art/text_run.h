// A line of text rendered into one coverage mask.
#pragma once

#include "assets/art/glyph_source.h"

#include <string_view>

namespace art {

struct TextRun {
    Mask mask;
    float baseline = 0; // y of the baseline in the mask
};

// tracking: extra pixels between letters; pad: empty pixels around the text.
TextRun renderRun(const GlyphSource& font, std::u32string_view text, const GlyphStyle& style, float tracking, int pad);

// The x at which to place the run so that its ink is centred on centreX.
int inkCentredX(const TextRun& run, float centreX);

} // namespace art
