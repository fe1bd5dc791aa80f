// Glyph widths from FreeType; the font file is found through fontconfig, so "Arial" gives its
// metric twin Liberation Sans.
#include "talmu/glyph_widths.h"

#include "platform/cp1252.h"
#include "platform/rounding.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// Lets fontconfig fill in the pattern and pick its nearest match, so an unknown family can still
// yield a substitute's file. An empty result means that no pattern, match or path was obtained.
std::string fontFile(const std::string& family) {
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!pattern) return file;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to the match, so it is copied before FcPatternDestroy frees it.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcFini(); // fontconfig's configuration is needed once, at the measurement
    return file;
}

// Bytes outside 0x80..0x9F equal their Unicode code points, for example 0xE4 is U+00E4. A zero
// entry in the table also falls back to the byte itself.
char32_t codePoint(int byte) {
    if (byte >= 0x80 && byte <= 0x9F && plat::detail::kCp1252High[byte - 0x80] != 0)
        return plat::detail::kCp1252High[byte - 0x80];
    return static_cast<char32_t>(byte);
}

} // namespace

TGlyphWidths glyphWidthsFromTripled(const plat::CArray<std::int32_t, 0, 255>& tripled) {
    TGlyphWidths w{};
    for (int c = 1; c <= 250; ++c) {
        const bool lower = c >= 'a' && c <= 'z';
        // A tripled width of 60 gives 56 for a capital and 44 for a lower-case letter. Bytes 0 and
        // 251..255 keep width 0.
        w[c] = static_cast<std::int16_t>(plat::roundHalfEven(tripled[c] * (lower ? 0.74 : 0.94)));
    }
    w[' '] += 15;
    for (int c = '0'; c <= '9'; ++c) w[c] += 4;
    for (char c : {'A', 'K', 'L', 'V'}) w[c] -= 10;
    for (char c : {'a', 'k', 'l', 'v'}) w[c] -= 7;
    // These four replace the scaled width, while the corrections above adjust it: 'A' at 56
    // becomes 46.
    w['/'] = 70;
    w['&'] = 100;
    w[128] = 118;
    w['^'] = 80;
    return w;
}

bool measureGlyphWidths(const std::string& fontname, TGlyphWidths& widths) {
    const std::string file = fontFile(fontname);
    if (file.empty()) return false;
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) return false;
    FT_Face face = nullptr;
    // The size is in 1/64 points; 32 pt at 96 dpi is about 42.7 pixels per em.
    bool ok = FT_New_Face(lib, file.c_str(), 0, &face) == 0 && FT_Set_Char_Size(face, 0, 32 * 64, 96, 96) == 0;
    if (ok) {
        plat::CArray<std::int32_t, 0, 255> tripled{};
        for (int c = 1; c <= 250; ++c) {
            const int measured = c >= 'a' && c <= 'z' ? c - 32 : c;
            // A character the font lacks gets index 0, so the font's missing-glyph shape is
            // measured for it. A glyph that fails to load leaves 0 before the corrections.
            FT_UInt glyph = FT_Get_Char_Index(face, codePoint(measured));
            // Hinted advances are whole pixels, as a label's text extent is.
            if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0)
                tripled[c] = 3 * static_cast<std::int32_t>(face->glyph->advance.x >> 6);
        }
        widths = glyphWidthsFromTripled(tripled);
    }
    if (face) FT_Done_Face(face);
    FT_Done_FreeType(lib);
    return ok;
}
