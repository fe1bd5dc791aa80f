/*
 * Loads one font face with FreeType and turns characters into coverage masks with their placement,
 * or just measures them. The face is shared, changing state: render and advance each set the size
 * before loading a character, and render also sets a transform and clears it again. One
 * GlyphSource therefore must not be used from two threads at once.
 */
#include "assets/art/glyph_source.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cmath>
#include <stdexcept>

namespace art {

struct GlyphSource::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face goes before the library that owns it. The null checks cover a constructor that
    // threw halfway, as this object already exists by then.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

GlyphSource::GlyphSource(const std::string& fontFile) : face(std::make_unique<Face>()) {
    if (FT_Init_FreeType(&face->library) != 0) throw std::runtime_error("FreeType cannot start");
    if (FT_New_Face(face->library, fontFile.c_str(), 0, &face->face) != 0)
        throw std::runtime_error("cannot open the font " + fontFile);
}

// Defined here because unique_ptr needs the complete Face to delete it.
GlyphSource::~GlyphSource() = default;

// Ignoring embedded bitmaps keeps the glyph an outline, which emboldening needs.
static constexpr FT_Int32 kLoadFlags = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;

Glyph GlyphSource::render(char32_t codepoint, const GlyphStyle& style) const {
    FT_Face f = face->face;
    // FreeType takes sizes in 1/64 point, and at 72 dpi a point is a pixel: 48 becomes 3072.
    FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(style.size * 64)), 72, 72);
    FT_Matrix m{static_cast<FT_Fixed>(std::lround(style.scaleX * 65536)), 0, 0, 0x10000};
    FT_Set_Transform(f, &m, nullptr);
    if (FT_Load_Char(f, codepoint, kLoadFlags) != 0) throw std::runtime_error("a glyph cannot be loaded");
    FT_GlyphSlot slot = f->glyph;
    const FT_Pos strength = static_cast<FT_Pos>(std::lround(style.embolden * 64));
    if (strength > 0) FT_Outline_Embolden(&slot->outline, strength);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) throw std::runtime_error("a glyph cannot be rendered");
    // advance() uses the same face and would otherwise measure with this style's squeeze.
    FT_Set_Transform(f, nullptr, nullptr);

    Glyph g;
    // The bitmap belongs to the face's slot and the next load replaces it, so its pixels are
    // copied into the mask.
    const FT_Bitmap& b = slot->bitmap;
    g.mask = Mask(static_cast<int>(b.width), static_cast<int>(b.rows));
    for (unsigned y = 0; y < b.rows; ++y)
        for (unsigned x = 0; x < b.width; ++x)
            g.mask.at(static_cast<int>(x), static_cast<int>(y)) = b.buffer[y * b.pitch + x] / 255.0f;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    // Emboldening the outline leaves the slot's advance alone, so the added width is counted here.
    g.advance = static_cast<float>(slot->advance.x + strength) / 64.0f;
    return g;
}

float GlyphSource::advance(char32_t codepoint, float size) const {
    FT_Face f = face->face;
    FT_Set_Char_Size(f, 0, static_cast<FT_F26Dot6>(std::lround(size * 64)), 72, 72);
    if (FT_Load_Char(f, codepoint, kLoadFlags) != 0) return 0;
    return static_cast<float>(f->glyph->advance.x) / 64.0f;
}

float GlyphSource::ascender() const { return static_cast<float>(face->face->ascender) / face->face->units_per_EM; }
float GlyphSource::descender() const { return -static_cast<float>(face->face->descender) / face->face->units_per_EM; }

} // namespace art
