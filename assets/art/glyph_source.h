// Glyphs of a TrueType font rendered by FreeType into coverage masks.
#pragma once

#include "assets/art/canvas.h"

#include <memory>
#include <string>

namespace art {

struct Glyph {
    Mask mask;
    int left = 0, top = 0; // mask origin relative to the pen on the baseline (top: pixels above it)
    float advance = 0;     // pixels
};

struct GlyphStyle {
    float size = 48;     // pixels per em
    float scaleX = 1.0f; // horizontal squeeze or stretch
    float embolden = 0;  // extra stroke width in pixels
};

class GlyphSource {
public:
    explicit GlyphSource(const std::string& fontFile); // throws std::runtime_error
    ~GlyphSource();
    GlyphSource(const GlyphSource&) = delete;
    GlyphSource& operator=(const GlyphSource&) = delete;

    Glyph render(char32_t codepoint, const GlyphStyle& style) const;
    float advance(char32_t codepoint, float size) const; // pixels, unhinted
    float ascender() const;                              // of the em, 0..1
    float descender() const;                             // of the em, positive below the baseline

private:
    struct Face;
    std::unique_ptr<Face> face;
};

} // namespace art
