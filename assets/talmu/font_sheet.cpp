#include "font_sheet.h"

#include "font_symbols.h"
#include "palette.h"

#include "talmu/texture_cells.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace art {

namespace {

constexpr int kWidth = 1024, kHeight = 512;
constexpr float kEm = 48;                // pixels: the tallest accented capital still fits the box
constexpr float kSmallCaps = 0.787f;     // 0.74 / 0.94 of the width table: lower case is capitals this size
constexpr float kWeight = 1.0f;          // pixels of stroke added: the font is minified a lot on screen
constexpr float kSmallCapsWeight = 1.5f; // and more for the smaller capitals, to keep the strokes even
constexpr int kGlowRadius = 6;

// The glyph quad is 0.8 x 1.14 glyph units wide per unit of height, the box it samples is
// 0.048 x 1024 by 0.111 x 512 pixels: art is squeezed by the ratio to look true on screen.
constexpr float kSqueeze = (0.048f * kWidth) / (0.2f * 0.3f / 0.54f * kHeight) / (0.8f * 1.14f);

struct TextArt {
    char32_t codepoint;
    float scale = 1;
    bool smallCap = false;
    bool fitToO = false;    // a capital that the width table counts as wide as a small "o"
    bool spansCell = false; // the underline: the painter stretches it under a word, so it reaches both sides
};

std::optional<TextArt> textArt(int cell) {
    switch (cell) {
    case 0:
    case 13:
    case 63:
    case 96:
        return std::nullopt; // blank, and cells no byte reaches
    case 97:
        return TextArt{U'¢'};
    case 99:
        return TextArt{U'€', 1.12f};
    case 101:
        return TextArt{U'É', kSmallCaps, true};
    case 103:
        return TextArt{U'‡'};
    case 104:
        return TextArt{U'ˆ'};
    case 108:
        return TextArt{U'-'};
    case 112:
        return TextArt{U'Ä', 1, false, true};
    case 113:
        return TextArt{U'Ö', 1, false, true};
    case 114:
        return TextArt{U'Ü', 1, false, true};
    case 115:
        return TextArt{U'Ä', kSmallCaps, true};
    case 116:
        return TextArt{U'Ö', kSmallCaps, true};
    case 117:
        return TextArt{U'Ü', kSmallCaps, true};
    case 118:
        return TextArt{U'ß', 0.88f, true};
    case 119:
        return TextArt{U'_', 1, false, false, true};
    default:
        break;
    }
    if (cell > 95) return std::nullopt;
    const char32_t c = static_cast<char32_t>(cell + 32);
    if (c >= U'a' && c <= U'z') return TextArt{c - 32, kSmallCaps, true};
    return TextArt{c};
}

struct CellBox {
    int x, y, w, h;                 // the pixels the cell's mask covers
    float left, top, right, bottom; // the sampled box, in those mask pixels
};

// The mask reaches a little past the sampled box (the boxes leave gaps), so art that does not
// fit shows as art on the box's edge instead of being cut off unseen.
CellBox cellBox(int cell) {
    constexpr int margin = 2;
    const TTexRect r = fontCellRect(cell);
    const float x0 = static_cast<float>(r.s0) * kWidth, x1 = static_cast<float>(r.s1) * kWidth;
    const float y0 = (1 - static_cast<float>(r.t1)) * kHeight, y1 = (1 - static_cast<float>(r.t0)) * kHeight;
    CellBox b;
    b.x = static_cast<int>(std::floor(x0)) - margin;
    b.y = static_cast<int>(std::floor(y0)) - margin;
    b.w = static_cast<int>(std::ceil(x1)) + margin - b.x;
    b.h = static_cast<int>(std::ceil(y1)) + margin - b.y;
    b.left = x0 - b.x;
    b.right = x1 - b.x;
    b.top = y0 - b.y;
    b.bottom = y1 - b.y;
    return b;
}

// Each row keeps its strongest coverage across the whole sampled box: a bar whose ends lie on
// the box's sides, so that stretched it starts and ends where the quad does.
void spanSampledBox(Mask& m, const GlyphFrame& f) {
    const float left = f.centreX - f.boxWidth / 2, right = f.centreX + f.boxWidth / 2;
    for (int y = 0; y < m.height; ++y) {
        float strongest = 0;
        for (int x = 0; x < m.width; ++x) strongest = std::max(strongest, m.get(x, y));
        for (int x = 0; x < m.width; ++x)
            if (x + 0.5f > left && x + 0.5f < right) m.at(x, y) = strongest;
    }
}

Mask textMask(const TextArt& t, const GlyphFrame& f, const GlyphSource& regular) {
    float squeeze = f.squeeze;
    if (t.fitToO) {
        const float slot = kSmallCaps * regular.advance(U'O', kEm), own = regular.advance(t.codepoint, kEm);
        squeeze *= std::clamp(slot / own, 0.85f, 1.0f);
    }
    const Glyph g = regular.render(t.codepoint, {kEm * t.scale, squeeze, t.smallCap ? kSmallCapsWeight : kWeight});
    Mask m(f.width, f.height);
    const int ox = static_cast<int>(std::lround(f.centreX - g.advance / 2)) + g.left;
    const int oy = static_cast<int>(std::lround(f.baseline)) - g.top;
    m.add(g.mask, ox, oy);
    if (t.spansCell) spanSampledBox(m, f);
    return m;
}

// Fades the glow to nothing toward the sampled box's edges.
void keepGlowInside(Mask& m, const CellBox& b, float margin) {
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x) {
            const float cx = x + 0.5f, cy = y + 0.5f;
            const float d = std::min({cx - b.left, b.right - cx, cy - b.top, b.bottom - cy}) - 1.0f;
            m.at(x, y) *= std::clamp(d / margin, 0.0f, 1.0f);
        }
}

std::uint8_t byteOf(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

} // namespace

FontSheets makeFontSheets(const GlyphSource& regular, const GlyphSource& bold) {
    FontSheets s{plat::Picture(kWidth, kHeight, 3), plat::Picture(kWidth, kHeight, 1),
                 plat::Picture(kWidth, kHeight, 3), plat::Picture(kWidth, kHeight, 1)};
    const float descent = regular.descender() * kEm + 1.5f;
    for (int cell = 0; cell < 128; ++cell) {
        const CellBox b = cellBox(cell);
        const GlyphFrame frame{b.w, b.h, b.right - b.left, (b.left + b.right) / 2, b.bottom - descent, kEm, kSqueeze};
        Mask core;
        Colour colour = palette::plainGlyph;
        if (auto symbol = symbolArt(cell, frame, bold)) {
            core = std::move(symbol->mask);
            colour = symbol->colour;
        } else if (auto text = textArt(cell)) {
            core = textMask(*text, frame, regular);
        } else {
            continue;
        }
        Mask halo = core;
        halo.blur(kGlowRadius);
        halo.multiply(1.8f);
        keepGlowInside(halo, b, 3.0f);

        for (int y = 0; y < b.h; ++y)
            for (int x = 0; x < b.w; ++x) {
                const int px = b.x + x, py = b.y + y;
                const float c = core.get(x, y), h = std::max(c, halo.get(x, y) * 0.85f);
                // The colour keeps the glyph's shape too: dark print subtracts it.
                const float shade = std::pow(c, 0.6f);
                std::uint8_t* f = s.font.at(px, py);
                f[0] = byteOf(colour.r * shade);
                f[1] = byteOf(colour.g * shade);
                f[2] = byteOf(colour.b * shade);
                *s.fontAlpha.at(px, py) = byteOf(c);
                const Colour g = mix(palette::goldLight, colour, h > 0 ? c / h : 0);
                std::uint8_t* q = s.glow.at(px, py);
                q[0] = byteOf(g.r);
                q[1] = byteOf(g.g);
                q[2] = byteOf(g.b);
                *s.glowAlpha.at(px, py) = byteOf(h);
            }
    }
    return s;
}

} // namespace art
