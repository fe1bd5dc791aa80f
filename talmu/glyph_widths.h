// The glyph width table of the bitmap font, measured from the GUI font the options name.
#pragma once

#include "platform/checked_array.h"

#include <cstdint>
#include <string>

using TGlyphWidths = plat::CArray<std::int16_t, 0, 255>;

// Measures every byte 1..250 (cp1252) written three times in the font at 32 pt (96 dpi), as
// the framework's spacing expects: x 0.94 (lower-case letters as their capitals, x 0.74), then
// the fixed corrections. False, and the table untouched, when no such font can be opened.
bool measureGlyphWidths(const std::string& fontname, TGlyphWidths& widths);

// The table from the tripled-text widths in pixels of each byte (lower-case letters as their
// capitals): the scaling and corrections alone.
TGlyphWidths glyphWidthsFromTripled(const plat::CArray<std::int32_t, 0, 255>& tripled);
