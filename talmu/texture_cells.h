// Where the framework's painters sample their pictures: the glyph cells of font.bmp and
// fonth.bmp and the parts of the element atlas elem.bmp. Texture coordinates as OpenGL has
// them: s to the right, t upward from the picture's bottom edge; values outside 0..1 wrap.
// The art generator draws into these rectangles and the tests check them.
#pragma once

#include <array>

struct TTexRect {
    double s0, t0, s1, t1;
};

// ---- Bitmap font: 16 columns x 8 rows of cells, cell n in column n mod 16, row n div 16
// (row 0 at the top). The pitch (0.062 x 0.12) is not 1/16 x 1/8: the boxes leave gaps.
constexpr TTexRect fontCellRect(int cell) {
    const int col = cell % 16, row = cell / 16;
    const double s0 = 0.003 + 0.062 * col, t0 = 0.034 + 0.12 * (7 - row);
    return {s0, t0, s0 + 0.048, t0 + 0.2 * 0.3 / 0.54};
}

// The cell of a text byte: byte - 32, except the listed letters and symbols; bytes below 32
// give cell 0, bytes from 160 up that are not listed give cells from 128 up (off the sheet).
constexpr int fontCell(unsigned char byte) {
    switch (byte) {
    case 0xA2:
        return 97; // cent
    case 0x80:
        return 99; // euro
    case 0xE9:
        return 101; // e acute
    case 0x2D:
        return 108; // "-"
    case 0xC4:
        return 112;
    case 0xD6:
        return 113;
    case 0xDC:
        return 114;
    case 0xE4:
        return 115;
    case 0xF6:
        return 116;
    case 0xFC:
        return 117;
    case 0xDF:
        return 118; // sharp s
    case 0x5F:
        return 119; // "_"
    default:
        return byte < 32 ? 0 : byte - 32;
    }
}

// ---- Element atlas: 8 columns x 5 rows of cells, cell k in column k mod 8, row k div 8.
// The chamfered element quad samples a cell of row r at t from 0.2 r - 0.195 to 0.2 r - 0.004,
// so row 0 lies in the picture's top fifth and rows 1..4 in the fifths from the bottom up.
// Cell 1, the button background, is four cells wide.
constexpr TTexRect atlasCellRect(int cell) {
    const int col = cell % 8, row = cell / 8;
    const double sw = cell == 1 ? 0.5 : 0.125, th = 0.2;
    const double s0 = 0.125 * col + 0.002, t0 = 0.2 * row - 0.2 + 0.005;
    return {s0, t0, s0 + 0.99 * 0.99 * sw, t0 + 0.99 * 0.99 * th};
}

// The pictures of the in-game bar's action buttons, in cells that no other part of the atlas
// overlaps (cell 5 is not one: the element quad samples it two rows high). The engine names
// them in the buttons' special value, which names an atlas cell; check shows the ticked check
// box, but a special value of 7 (or 9) keeps an element out of the hit test, so check names it
// by a code of its own.
inline constexpr int kFoldCell = 15, kCallCell = 20, kRaiseCell = 38, kAllInCell = 39;
inline constexpr int kCheckIcon = 47;
constexpr int buttonIconCell(int special) { return special == kCheckIcon ? 7 : special; }
static_assert([] {
    for (const int code : {kFoldCell, kCheckIcon, kCallCell, kRaiseCell, kAllInCell})
        if (code == 7 || code == 9) return false;
    return true;
}());

// The cells the element painters draw; 32..36 are the big icons, drawn 45 x 45 beside their text.
inline constexpr std::array<int, 28> kPaintedAtlasCells = {
    0,  1,  6,  7,  8,  9,  10, 11, 12, 13, 16,        17,        18,         19,
    21, 24, 25, 26, 27, 32, 33, 34, 35, 36, kFoldCell, kCallCell, kRaiseCell, kAllInCell};

// The three-slice bars: the edit field (5-unit caps left and right) and the scroll thumb
// (5-unit caps at top and bottom).
inline constexpr TTexRect kEditBarRect = {0.5, 0.4, 0.625, 0.6};
inline constexpr double kEditBarCaps[2] = {0.525, 0.6}; // s where the middle slice begins and ends
inline constexpr TTexRect kScrollBarRect = {0.625, 0.4, 0.75, 0.8};
inline constexpr double kScrollBarCaps[2] = {0.48, 0.72}; // t where the middle slice begins and ends

// A frame bar of the dialog frame box, chosen by (u, v) as the painter passes them; (-1, -1)
// is the glow band under a dialog's top edge.
constexpr TTexRect shadeBarRect(double u, double v) {
    if (u == -1 && v == -1) return {0.7525, 0.0025, 0.7525 + 0.1225, 0.0025 + 0.1225};
    const double s = u / 4 + 0.75, t = 2 * v / 5 + 0.2;
    return {s, t, s + 0.08, t + 0.16};
}
inline constexpr double kFrameBarTop[2] = {0.55, 0.05}, kFrameBarBottom[2] = {0.55, 0.55};
inline constexpr double kFrameBarLeft[2] = {0.05, 0.55}, kFrameBarRight[2] = {0.05, 0.05};
